/*
 * Supplies the profile, settings and public-page preview strings, plus small validators that turn
 * a field's input into an error message or into an empty string. Most functions pass a French and
 * a Spanish text to pickText. fieldLabel and fieldHint choose their text by a shared ProfileText
 * value, and chosenCountText asks the app language and pluralCategory which form a count takes.
 * catalogueTexts lists the texts by name and reaches the functions that take arguments through
 * lambdas with fixed sample inputs, so those can be listed like the plain ones.
 */
#include "apps/pro/l10n/profile/ProfileTexts.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/Plural.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::profile {

using shared::ProfileText;

// Maps each ProfileText value to its field label. Brand names come back as one untranslated
// literal, and each personal variant gets the same label as its organisation counterpart, so the
// two cannot be told apart by label alone.
QString fieldLabel(ProfileText text)
{
    // There is no default case, so with every enumerator listed, a compiler that warns on
    // unhandled enum values will flag any value added later.
    switch (text) {
    case ProfileText::BusinessName:
        return pickText(QStringLiteral("Nom de l'organisation"),
                        QStringLiteral("Nombre del negocio"));
    case ProfileText::Tagline:
        return pickText(QStringLiteral("Accroche"), QStringLiteral("Eslogan"));
    case ProfileText::Description:
        return pickText(QStringLiteral("Description de l'organisation"),
                        QStringLiteral("Descripción del negocio"));
    case ProfileText::FullAddress:
        return pickText(QStringLiteral("Adresse complète"), QStringLiteral("Dirección completa"));
    case ProfileText::Phone:
        return pickText(QStringLiteral("Téléphone"), QStringLiteral("Teléfono"));
    case ProfileText::GoogleMapsLink:
        return pickText(QStringLiteral("Lien Google Maps"),
                        QStringLiteral("Enlace de Google Maps"));
    // The case fall-through gives the organisation field and the personal field the same
    // untranslated name.
    case ProfileText::Instagram:
    case ProfileText::PersonalInstagram:
        return QStringLiteral("Instagram");
    case ProfileText::Facebook:
    case ProfileText::PersonalFacebook:
        return QStringLiteral("Facebook");
    case ProfileText::TikTok:
        return QStringLiteral("TikTok");
    case ProfileText::Website:
    case ProfileText::PersonalWebsite:
        return pickText(QStringLiteral("Site web"), QStringLiteral("Sitio web"));
    case ProfileText::WhatsApp:
    case ProfileText::PersonalWhatsApp:
        return QStringLiteral("WhatsApp");
    case ProfileText::FirstName:
        return pickText(QStringLiteral("Prénom"), QStringLiteral("Nombre"));
    case ProfileText::LastName:
        return pickText(QStringLiteral("Nom"), QStringLiteral("Apellido"));
    case ProfileText::PersonalBio:
        return pickText(QStringLiteral("Bio / Description"), QStringLiteral("Bio / Descripción"));
    // Taken from the common texts rather than from a local pair, so this label stays identical to
    // every other use of that function.
    case ProfileText::PersonalPhone:
        return common::personalPhoneLabel();
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to
    // ProfileText, and gives an empty label.
    return QString();
}

// Returns placeholder hints for the few fields that have one. Every other value falls to the
// default and yields an empty string; this includes BusinessName, Phone, FirstName and the social
// fields other than Website and WhatsApp.
QString fieldHint(ProfileText text)
{
    switch (text) {
    case ProfileText::Tagline:
        return pickText(QStringLiteral("Une ligne, sous le nom de votre salon"),
                        QStringLiteral("Una línea, debajo del nombre de tu salón"));
    case ProfileText::Description:
        return pickText(
            QStringLiteral(
                "Présentez votre organisation : services phares, ambiance, spécialités…"),
            QStringLiteral("Presenta tu negocio: servicios destacados, ambiente, especialidades…"));
    // These hints are sample link shapes rather than words, so they skip pickText and read the
    // same in both languages.
    case ProfileText::GoogleMapsLink:
        return QStringLiteral("https://maps.app.goo.gl/…");
    case ProfileText::Website:
    case ProfileText::PersonalWebsite:
        return QStringLiteral("https://www.example.com");
    // The WhatsApp sample is the only link hint that differs between the two languages, so it
    // alone goes through pickText.
    case ProfileText::WhatsApp:
    case ProfileText::PersonalWhatsApp:
        return pickText(QStringLiteral("https://wa.me/33612345678"),
                        QStringLiteral("https://wa.me/50688887777"));
    // Unlike fieldLabel, this switch has a default case, so a newly added ProfileText value raises
    // no warning and quietly gets an empty hint.
    default:
        return QString();
    }
}

// Works as a validator: an empty result means the input passes, and a non-empty result is the
// message to show.
QString requiredMessage(const QString &text)
{
    // The input is trimmed first, so a field holding only spaces fails like an empty one. "  "
    // gives the required message, while " Ana " gives an empty string.
    return text.trimmed().isEmpty()
               ? pickText(QStringLiteral("Champ obligatoire"), QStringLiteral("Campo obligatorio"))
               : QString();
}

// Checks the shape of the maps link field but does not require a value.
QString mapsLinkMessage(const QString &text)
{
    // Whitespace around the link is removed before both tests, so a pasted link with a trailing
    // newline is judged by its content alone.
    const QString link = text.trimmed();
    if (link.isEmpty() || link.startsWith(QLatin1String("http")))
        return QString();
    return pickText(QStringLiteral("Doit commencer par https://"),
                    QStringLiteral("Debe comenzar con https://"));
}

// Builds the count followed by an adjective that agrees with that count.
QString chosenCountText(int count)
{
    // Zero never reaches the plural rule; it gets its own wording with no number.
    if (count == 0)
        return pickText(QStringLiteral("Aucune sélectionnée"),
                        QStringLiteral("Ninguna seleccionada"));
    // The language code comes from the app locale. French gives "fr", and every other language
    // falls back to "es", matching the two versions that pickText is offered.
    const QString language = AppLanguage::instance()->locale().language() == QLocale::French
                                 ? QStringLiteral("fr")
                                 : QStringLiteral("es");
    // Only the One category selects the singular word. Any other category that pluralCategory
    // returns selects the plural.
    const bool one = pluralCategory(language, count) == PluralCategory::One;
    // Each word starts with a space so it can be appended straight after the number.
    const QString word =
        one ? pickText(QStringLiteral(" sélectionnée"), QStringLiteral(" seleccionada"))
            : pickText(QStringLiteral(" sélectionnées"), QStringLiteral(" seleccionadas"));
    // For example, a count of 3 whose category is not One gives "3 sélectionnées" in French or "3
    // seleccionadas" in Spanish.
    return QString::number(count) + word;
}

QString positionSavedText()
{
    return pickText(QStringLiteral("Position GPS mise à jour"),
                    QStringLiteral("Posición GPS actualizada"));
}

// Asks the user to check permissions as well as reporting the failure; locationDeniedText covers
// an outright refusal separately.
QString noPositionText()
{
    return pickText(QStringLiteral("Localisation impossible. Vérifiez vos autorisations."),
                    QStringLiteral("No se pudo obtener la ubicación. Verifica tus permisos."));
}

// Ends with an invitation to retry, as uploadFailedText does.
QString settingNotSavedText()
{
    return pickText(QStringLiteral("Le changement n'a pas pu être enregistré. Réessayez."),
                    QStringLiteral("No se pudo guardar el cambio. Inténtalo de nuevo."));
}

// Tells the user that deletion is immediate and irreversible, so the wording must stay in step
// with what deletion actually does.
QString deletionWarningText()
{
    return pickText(
        QStringLiteral("Cette action est définitive. Votre compte et toutes ses données seront "
                       "supprimés immédiatement, sans retour possible."),
        QStringLiteral("Esta acción es definitiva. Tu cuenta y todos sus datos se eliminarán de "
                       "inmediato y la operación no se puede deshacer."));
}

QString confirmPasswordHeading()
{
    return pickText(QStringLiteral("Confirmez votre mot de passe"),
                    QStringLiteral("Confirma tu contraseña"));
}

QString horizonExplanationText()
{
    return pickText(QStringLiteral("Passé ce délai, vos disponibilités ne "
                                   "seront plus proposées aux clients."),
                    QStringLiteral("Pasado ese plazo, tu disponibilidad ya "
                                   "no se mostrará a los clientes."));
}

QString chooseDateLabel()
{
    return pickText(QStringLiteral("Choisir une date"), QStringLiteral("Elegir una fecha"));
}

QString noLimitLabel()
{
    return pickText(QStringLiteral("Pas de limite"), QStringLiteral("Sin límite"));
}

QString defaultColoursLabel()
{
    return pickText(QStringLiteral("Par défaut"), QStringLiteral("Por defecto"));
}

QString suggestedThemesHeading()
{
    return pickText(QStringLiteral("Thèmes proposés"), QStringLiteral("Temas sugeridos"));
}

// Refers to day and night palettes together, which matches the separate night colour texts further
// down.
QString themeTapHint()
{
    return pickText(QStringLiteral("Un tap applique une palette complète (jour + nuit), à "
                                   "affiner ensuite couleur par couleur."),
                    QStringLiteral("Un toque aplica una paleta completa (día + noche), que "
                                   "luego puedes afinar color por color."));
}

// accentSwatchLabel and accentuationLabel give the same Spanish word but different French ones, so
// they stay as separate functions.
QString accentSwatchLabel()
{
    return pickText(QStringLiteral("Accent"), QStringLiteral("Acento"));
}

QString ambianceSwatchLabel()
{
    return pickText(QStringLiteral("Ambiance"), QStringLiteral("Ambiente"));
}

QString surfaceSwatchLabel()
{
    return pickText(QStringLiteral("Surface"), QStringLiteral("Superficie"));
}

QString appColoursUsedText()
{
    return pickText(QStringLiteral("Les couleurs de l'app Brisqueval sont utilisées."),
                    QStringLiteral("Se usan los colores de la app Brisqueval."));
}

QString accentuationLabel()
{
    return pickText(QStringLiteral("Accentuation"), QStringLiteral("Acento"));
}

QString accentuationHint()
{
    return pickText(QStringLiteral("Bouton réserver, sélections, icônes"),
                    QStringLiteral("Botón reservar, selecciones, iconos"));
}

// The count of four variants is literal text and is not read from any list.
QString backgroundHint()
{
    return pickText(QStringLiteral("Le fond de votre fiche. Quatre déclinaisons, toutes lisibles."),
                    QStringLiteral("El fondo de tu ficha. Cuatro variantes, todas legibles."));
}

QString coloursVisibleNote()
{
    return pickText(QStringLiteral("Ces couleurs seront visibles par les clients sur votre page."),
                    QStringLiteral("Estos colores serán visibles para los clientes en tu página."));
}

QString brandColoursTitle()
{
    return pickText(QStringLiteral("Couleurs de la marque"), QStringLiteral("Colores de marca"));
}

QString nightPreviewLabel()
{
    return pickText(QStringLiteral("Aperçu en mode nuit"),
                    QStringLiteral("Vista previa en modo noche"));
}

// The French joins the two words with an ampersand, while the Spanish uses y.
QString nightAccentLabel()
{
    return pickText(QStringLiteral("Sélecteurs & Accent"), QStringLiteral("Selectores y Acento"));
}

QString nightAccentHint()
{
    return pickText(QStringLiteral("Bouton réserver, chips sélectionnés, icônes actives"),
                    QStringLiteral("Botón reservar, chips seleccionados, iconos activos"));
}

// The default colour code is plain text written out in both strings, so changing it means editing
// both.
QString nightDefaultNote()
{
    return pickText(QStringLiteral("Par défaut : orange sunset (#E07A35). Le reste de la page mode "
                                   "nuit utilise des couleurs sombres fixes."),
                    QStringLiteral("Por defecto: naranja sunset (#E07A35). El resto de la página "
                                   "modo noche usa colores oscuros fijos."));
}

QString nightColoursTitle()
{
    return pickText(QStringLiteral("Couleurs mode nuit"), QStringLiteral("Colores modo noche"));
}

QString clientPreviewCaption()
{
    return pickText(QStringLiteral("Aperçu client"), QStringLiteral("Vista previa del cliente"));
}

QString moreColoursTooltip()
{
    return pickText(QStringLiteral("Plus de couleurs"), QStringLiteral("Más colores"));
}

// Ends with a space after the colon so a name can be appended, and the French again adds a space
// before the colon.
QString recommendedShadesPrefix()
{
    return pickText(QStringLiteral("Nuances recommandées pour : "),
                    QStringLiteral("Tonos recomendados para: "));
}

QString serviceCategoriesTitle()
{
    return pickText(QStringLiteral("Catégories de services"),
                    QStringLiteral("Categorías de servicios"));
}

QString tapToToggleHint()
{
    return pickText(QStringLiteral("Appuyez pour ajouter ou retirer"),
                    QStringLiteral("Toca para agregar o quitar"));
}

// Ends in a dash and a space so that the following text can be appended directly.
QString specialitiesPrefix()
{
    return pickText(QStringLiteral("Spécialités — "), QStringLiteral("Especialidades — "));
}

QString currentPasswordLabel()
{
    return pickText(QStringLiteral("Mot de passe actuel"), QStringLiteral("Contraseña actual"));
}

QString newPasswordLabel()
{
    return pickText(QStringLiteral("Nouveau mot de passe"), QStringLiteral("Nueva contraseña"));
}

QString confirmNewPasswordLabel()
{
    return pickText(QStringLiteral("Confirmer le nouveau mot de passe"),
                    QStringLiteral("Confirmar la nueva contraseña"));
}

QString passwordChangedText()
{
    return pickText(QStringLiteral("Mot de passe modifié avec succès"),
                    QStringLiteral("Contraseña actualizada correctamente"));
}

QString organisationPhotoLabel()
{
    return pickText(QStringLiteral("Photo de l'organisation"), QStringLiteral("Foto del negocio"));
}

QString profilePhotoUpdatedText()
{
    return pickText(QStringLiteral("Photo de profil mise à jour"),
                    QStringLiteral("Foto de perfil actualizada"));
}

QString organisationPhotoUpdatedText()
{
    return pickText(QStringLiteral("Photo de l'organisation mise à jour"),
                    QStringLiteral("Foto del negocio actualizada"));
}

QString galleryVisibleHint()
{
    return pickText(QStringLiteral("Galerie visible sur votre fiche client"),
                    QStringLiteral("Galería visible en tu ficha de cliente"));
}

QString saveProfileLabel()
{
    return pickText(QStringLiteral("Sauvegarder"), QStringLiteral("Guardar"));
}

QString myPublicPageLabel()
{
    return pickText(QStringLiteral("Ma page publique"), QStringLiteral("Mi página pública"));
}

// This is a template, not finished text: %1 takes the field name and %2 takes the reason, both
// filled by the caller. The French puts spaces inside the guillemets and before the colon, while
// the Spanish does not. For example, "Accroche" and "Champ obligatoire" give « Accroche » : Champ
// obligatoire.
QString checkFieldText()
{
    return pickText(QStringLiteral("Vérifiez « %1 » : %2"), QStringLiteral("Revisa «%1»: %2"));
}

// The #RRGGBB pattern is the same in both languages, so only the words around it are translated.
QString invalidColourText()
{
    return pickText(QStringLiteral("Couleur invalide — format attendu : #RRGGBB"),
                    QStringLiteral("Color inválido — formato esperado: #RRGGBB"));
}

QString profileUpdatedText()
{
    return pickText(QStringLiteral("Profil mis à jour"), QStringLiteral("Perfil actualizado"));
}

// The Spanish uses the slash form to cover both genders, while the French uses a single masculine
// form.
QString providerAndManagerLabel()
{
    return pickText(QStringLiteral("Prestataire & gérant"),
                    QStringLiteral("Profesional y propietario/a"));
}

// This is the other role label next to providerAndManagerLabel.
QString managerOnlyLabel()
{
    return pickText(QStringLiteral("Gérant uniquement"), QStringLiteral("Solo gerente"));
}

QString bookableWithYouText()
{
    return pickText(QStringLiteral("Les clients peuvent réserver avec vous"),
                    QStringLiteral("Los clientes pueden reservar contigo"));
}

QString notBookableText()
{
    return pickText(QStringLiteral("Vous n'apparaissez pas comme réservable"),
                    QStringLiteral("No apareces como reservable"));
}

QString petServicesTitle()
{
    return pickText(QStringLiteral("Services pour animaux"),
                    QStringLiteral("Servicios para animales"));
}

// This text and confirmNoPetServicesText ask opposite questions under the same petServicesTitle,
// so swapping them reverses the meaning shown.
QString confirmPetServicesText()
{
    return pickText(QStringLiteral("Confirmez-vous proposer des services pour animaux ?"),
                    QStringLiteral("¿Confirmas que ofreces servicios para animales?"));
}

QString confirmNoPetServicesText()
{
    return pickText(QStringLiteral("Confirmez-vous ne plus proposer de services pour animaux ?"),
                    QStringLiteral("¿Confirmas que ya no ofreces servicios para animales?"));
}

QString updatePositionTitle()
{
    return pickText(QStringLiteral("Mettre à jour la position"),
                    QStringLiteral("Actualizar ubicación"));
}

// The French sentence is split over three literals and the Spanish over two, and the compiler
// joins each into a single string.
QString updatePositionText()
{
    return pickText(QStringLiteral("Votre position actuelle sera enregistrée comme localisation de "
                                   "votre organisation. Assurez-vous d'être sur place avant de "
                                   "confirmer."),
                    QStringLiteral("Tu posición actual se guardará como ubicación de tu negocio. "
                                   "Asegúrate de estar en el lugar antes de confirmar."));
}

QString permissionDeniedTitle()
{
    return pickText(QStringLiteral("Autorisation refusée"), QStringLiteral("Permiso denegado"));
}

QString locationDeniedText()
{
    return pickText(QStringLiteral("L'accès à la localisation a été refusé. Ouvrez les réglages de "
                                   "l'application pour l'activer."),
                    QStringLiteral("El acceso a la ubicación fue denegado. Abre los ajustes de la "
                                   "aplicación para activarlo."));
}

QString openSettingsLabel()
{
    return pickText(QStringLiteral("Ouvrir les réglages"), QStringLiteral("Abrir ajustes"));
}

// This title, leaveWithoutSavingQuestion and leaveWithoutSavingLabel read as one dialog: a title,
// a question and the button that confirms leaving.
QString unsavedChangesTitle()
{
    return pickText(QStringLiteral("Modifications non sauvegardées"),
                    QStringLiteral("Cambios sin guardar"));
}

QString leaveWithoutSavingQuestion()
{
    return pickText(QStringLiteral("Voulez-vous quitter sans sauvegarder ?"),
                    QStringLiteral("¿Quieres salir sin guardar?"));
}

QString leaveWithoutSavingLabel()
{
    return pickText(QStringLiteral("Quitter sans sauvegarder"),
                    QStringLiteral("Salir sin guardar"));
}

QString myStatusHeading()
{
    return pickText(QStringLiteral("Mon statut"), QStringLiteral("Mi estado"));
}

QString organisationInfoHeading()
{
    return pickText(QStringLiteral("Informations de l'organisation"),
                    QStringLiteral("Información del negocio"));
}

QString highlightHeading()
{
    return pickText(QStringLiteral("Mise en avant"), QStringLiteral("Destacado"));
}

// A full sentence ending in a period, unlike the headings around it.
QString addServiceFirstText()
{
    return pickText(QStringLiteral("Ajoutez d'abord une prestation pour pouvoir en mettre une en "
                                   "avant."),
                    QStringLiteral("Añade primero un servicio para poder destacarlo."));
}

QString highlightedServiceLabel()
{
    return pickText(QStringLiteral("Prestation mise en avant"),
                    QStringLiteral("Servicio destacado"));
}

// The French form is feminine and the Spanish masculine, matching prestation and servicio in
// highlightedServiceLabel, so it suits only a place where both nouns agree.
QString noneLabel()
{
    return pickText(QStringLiteral("Aucune"), QStringLiteral("Ninguno"));
}

// The French starts with Elle, which refers back to the feminine prestation.
QString highlightedServiceHint()
{
    return pickText(QStringLiteral("Elle apparaît en tête de vos prestations, sur votre fiche."),
                    QStringLiteral("Aparece al principio de tus servicios, en tu ficha."));
}

QString organisationSocialHeading()
{
    return pickText(QStringLiteral("Réseaux sociaux de l'organisation"),
                    QStringLiteral("Redes sociales del negocio"));
}

// Mentions entering coordinates by hand, which is what enterCoordinatesLabel and the latitude and
// longitude labels further down name.
QString gpsRefreshHint()
{
    return pickText(
        QStringLiteral("Appuyez sur actualiser depuis votre organisation pour que les "
                       "clients voient la distance exacte. Vous pouvez aussi saisir les "
                       "coordonnées à la main."),
        QStringLiteral("Presiona actualizar desde tu negocio para que los clientes vean "
                       "la distancia exacta. También puedes ingresar las coordenadas "
                       "manualmente."));
}

QString gpsLocationHeading()
{
    return pickText(QStringLiteral("Localisation GPS"), QStringLiteral("Ubicación GPS"));
}

QString ownerManagedNote()
{
    return pickText(QStringLiteral("Informations gérées par le propriétaire"),
                    QStringLiteral("Información gestionada por el propietario"));
}

// Reports a failed load and also tells the user that the stored number is left unchanged.
QString personalPhoneNotLoadedText()
{
    return pickText(QStringLiteral("Votre téléphone personnel n'a pas pu être chargé ; il reste "
                                   "tel qu'enregistré."),
                    QStringLiteral("No se pudo cargar tu teléfono personal; se conserva tal como "
                                   "está guardado."));
}

QString personalInfoHeading()
{
    return pickText(QStringLiteral("Informations personnelles"),
                    QStringLiteral("Información personal"));
}

QString mySocialHeading()
{
    return pickText(QStringLiteral("Mes réseaux sociaux"), QStringLiteral("Mis redes sociales"));
}

// The French keeps upload as a loanword, while the Spanish uses a native verb.
QString uploadFailedText()
{
    return pickText(QStringLiteral("Erreur lors de l'upload. Réessayez."),
                    QStringLiteral("Error al subir. Inténtalo de nuevo."));
}

QString chooseFromGalleryLabel()
{
    return pickText(QStringLiteral("Choisir depuis la galerie"),
                    QStringLiteral("Elegir desde la galería"));
}

QString reorderPhotosHint()
{
    return pickText(QStringLiteral("Maintenez une photo pour changer l'ordre du carrousel."),
                    QStringLiteral("Mantén pulsada una foto para cambiar el orden del carrusel."));
}

QString noPhotoTitle()
{
    return pickText(QStringLiteral("Aucune photo pour le moment"),
                    QStringLiteral("Sin fotos por el momento"));
}

QString noPhotoMessage()
{
    return pickText(
        QStringLiteral("Ajoutez des photos de votre organisation pour attirer plus de clients."),
        QStringLiteral("Añade fotos de tu negocio para atraer más clientes."));
}

QString addPhotoLabel()
{
    return pickText(QStringLiteral("Ajouter une photo"), QStringLiteral("Añadir una foto"));
}

QString photosOnPageText()
{
    return pickText(QStringLiteral("Ces photos apparaissent sur votre fiche client."),
                    QStringLiteral("Estas fotos aparecen en tu ficha de cliente."));
}

// Ends in a colon and a space, ready for further text to be appended.
QString notAddedPrefix()
{
    return pickText(QStringLiteral("Non ajoutée : "), QStringLiteral("No se añadió: "));
}

// The trailing ellipsis is a single Unicode character, not three dots, in both languages.
QString sendingLabel()
{
    return pickText(QStringLiteral("Envoi…"), QStringLiteral("Enviando…"));
}

// Starts with a space so it can follow a number directly, so 4 followed by this suffix reads "4
// photos" in French.
QString photosSuffix()
{
    return pickText(QStringLiteral(" photos"), QStringLiteral(" fotos"));
}

// The maximum of 10 is literal in both strings rather than a parameter, unlike
// galleryAddedPartial, which takes its limit as an argument.
QString maxPhotosText()
{
    return pickText(QStringLiteral("Maximum 10 photos atteint"),
                    QStringLiteral("Máximo 10 fotos alcanzado"));
}

QString deletePhotoQuestion()
{
    return pickText(QStringLiteral("Supprimer cette photo ?"),
                    QStringLiteral("¿Eliminar esta foto?"));
}

QString deletionFailedText()
{
    return pickText(QStringLiteral("Erreur lors de la suppression"),
                    QStringLiteral("Error al eliminar"));
}

QString centreLabel()
{
    return pickText(QStringLiteral("Centrer"), QStringLiteral("Centrar"));
}

QString adjustFramingTitle()
{
    return pickText(QStringLiteral("Ajuster le cadrage"), QStringLiteral("Ajustar el encuadre"));
}

// Explains dragging the photo to choose the visible part, alongside centreLabel and
// adjustFramingTitle.
QString framingHint()
{
    return pickText(QStringLiteral("Faites glisser la photo pour choisir la partie visible côté "
                                   "client."),
                    QStringLiteral("Desliza la foto para elegir la parte visible del lado del "
                                   "cliente."));
}

QString enterCoordinatesLabel()
{
    return pickText(QStringLiteral("Saisir les coordonnées"),
                    QStringLiteral("Ingresar coordenadas"));
}

QString updateMyPositionLabel()
{
    return pickText(QStringLiteral("Mettre à jour ma position"),
                    QStringLiteral("Actualizar mi posición"));
}

QString positionSavedTitle()
{
    return pickText(QStringLiteral("Position enregistrée"), QStringLiteral("Posición guardada"));
}

QString noGpsPositionTitle()
{
    return pickText(QStringLiteral("Aucune position GPS"), QStringLiteral("Sin posición GPS"));
}

QString distanceHiddenText()
{
    return pickText(QStringLiteral("Les clients ne peuvent pas voir votre distance"),
                    QStringLiteral("Los clientes no pueden ver tu distancia"));
}

QString coordinatesHint()
{
    return pickText(
        QStringLiteral("Entrez la latitude et la longitude (visibles sur Google Maps en "
                       "appuyant longuement sur le lieu)."),
        QStringLiteral("Ingresa la latitud y la longitud (visibles en Google Maps al "
                       "mantener presionado el lugar)."));
}

QString invalidCoordinateText()
{
    return pickText(QStringLiteral("Coordonnée invalide"), QStringLiteral("Coordenada inválida"));
}

QString latitudeLabel()
{
    return pickText(QStringLiteral("Latitude"), QStringLiteral("Latitud"));
}

QString longitudeLabel()
{
    return pickText(QStringLiteral("Longitude"), QStringLiteral("Longitud"));
}

// shareMyPageLabel and sharePageLabel say the same thing in different words in both languages, and
// as separate entries they can change independently.
QString shareMyPageLabel()
{
    return pickText(QStringLiteral("Partager ma fiche"), QStringLiteral("Compartir mi ficha"));
}

QString openingHoursLabel()
{
    return pickText(QStringLiteral("Horaires d'ouverture"), QStringLiteral("Horario de apertura"));
}

QString timeOffHint()
{
    return pickText(QStringLiteral("Congés, jours et créneaux bloqués"),
                    QStringLiteral("Vacaciones, días y horarios bloqueados"));
}

QString manageEmployeesLabel()
{
    return pickText(QStringLiteral("Gérer mes employés"), QStringLiteral("Gestionar empleados"));
}

QString clientReviewsLabel()
{
    return pickText(QStringLiteral("Avis clients"), QStringLiteral("Reseñas de clientes"));
}

QString reviewsHint()
{
    return pickText(QStringLiteral("Note moyenne et tous les avis reçus"),
                    QStringLiteral("Calificación promedio y todas las reseñas recibidas"));
}

// Gives the same French text as organisationPhotoLabel but a different Spanish noun, which is why
// it is a separate function.
QString establishmentPhotoLabel()
{
    return pickText(QStringLiteral("Photo de l'organisation"),
                    QStringLiteral("Foto del establecimiento"));
}

// The text tells the user that the link is already copied, so it fits only after a copy has been
// made.
QString browserDidNotOpenText()
{
    return pickText(QStringLiteral("Aucun navigateur ne s'est ouvert : le lien est copié, "
                                   "collez-le dans votre navigateur."),
                    QStringLiteral("No se abrió ningún navegador: el enlace está copiado, "
                                   "pégalo en tu navegador."));
}

QString sharePageLabel()
{
    return pickText(QStringLiteral("Partager ma page"), QStringLiteral("Compartir mi página"));
}

QString editProfileLabel()
{
    return pickText(QStringLiteral("Modifier le profil"), QStringLiteral("Editar el perfil"));
}

QString myUnavailabilityLabel()
{
    return pickText(QStringLiteral("Mes indisponibilités"),
                    QStringLiteral("Mis indisponibilidades"));
}

QString depositsHint()
{
    return pickText(QStringLiteral("Justificatifs à vérifier et paiements en attente"),
                    QStringLiteral("Comprobantes por revisar y pagos en espera"));
}

QString visitsAndRewardHint()
{
    return pickText(QStringLiteral("Nombre de visites et récompense"),
                    QStringLiteral("Número de visitas y recompensa"));
}

QString offersAndSlotsHint()
{
    return pickText(QStringLiteral("Offres ciblées et créneaux réservés"),
                    QStringLiteral("Ofertas dirigidas y espacios reservados"));
}

QString myActivityHeading()
{
    return pickText(QStringLiteral("Mon activité"), QStringLiteral("Mi actividad"));
}

QString updatePasswordHint()
{
    return pickText(QStringLiteral("Mettez à jour votre mot de passe de connexion"),
                    QStringLiteral("Actualiza tu contraseña de acceso"));
}

QString myAccountHeading()
{
    return pickText(QStringLiteral("Mon compte"), QStringLiteral("Mi cuenta"));
}

QString darkModeLabel()
{
    return pickText(QStringLiteral("Mode sombre"), QStringLiteral("Modo oscuro"));
}

// enabledLabel and disabledLabel are masculine participles in both languages, which fits a
// masculine setting name such as mode or modo.
QString enabledLabel()
{
    return pickText(QStringLiteral("Activé"), QStringLiteral("Activado"));
}

QString disabledLabel()
{
    return pickText(QStringLiteral("Désactivé"), QStringLiteral("Desactivado"));
}

QString termsLabel()
{
    return pickText(QStringLiteral("Conditions d'utilisation"),
                    QStringLiteral("Términos y condiciones"));
}

QString privacyPolicyLabel()
{
    return pickText(QStringLiteral("Politique de confidentialité"),
                    QStringLiteral("Política de privacidad"));
}

QString cookiesLabel()
{
    return pickText(QStringLiteral("Gestion des cookies"), QStringLiteral("Gestión de cookies"));
}

QString refundPolicyLabel()
{
    return pickText(QStringLiteral("Politique de remboursement"),
                    QStringLiteral("Política de reembolsos"));
}

QString aboutHeading()
{
    return pickText(QStringLiteral("À propos"), QStringLiteral("Acerca de"));
}

// The preview placeholder strings start here.
QString myOrganisationPlaceholder()
{
    return pickText(QStringLiteral("Mon organisation"), QStringLiteral("Mi Negocio"));
}

QString addressPlaceholder()
{
    return pickText(QStringLiteral("Votre adresse apparaîtra ici"),
                    QStringLiteral("Tu dirección aparecerá aquí"));
}

// Says where the presentation will appear on the page, below the tabs that presentationTab and
// reviewsTab name further down.
QString presentationPlaceholder()
{
    return pickText(QStringLiteral("Votre présentation apparaîtra ici, sous les onglets de votre "
                                   "fiche."),
                    QStringLiteral("Tu presentación aparecerá aquí, debajo de las pestañas de tu "
                                   "ficha."));
}

// This is fixed sample content for a preview, written as literal text.
QString sampleServiceName()
{
    return pickText(QStringLiteral("Coupe + brushing"), QStringLiteral("Corte + peinado"));
}

// A fixed sample rating and review count, with the star and the decimal comma written into both
// strings.
QString previewRatingSample()
{
    return pickText(QStringLiteral("★ 4,8 · 126 avis"), QStringLiteral("★ 4,8 · 126 reseñas"));
}

QString myHistoryLabel()
{
    return pickText(QStringLiteral("Mon historique"), QStringLiteral("Mi historial"));
}

QString presentationTab()
{
    return pickText(QStringLiteral("Présentation"), QStringLiteral("Presentación"));
}

QString reviewsTab()
{
    return pickText(QStringLiteral("Avis"), QStringLiteral("Reseñas"));
}

QString addressAndHoursLabel()
{
    return pickText(QStringLiteral("Adresse et horaires"), QStringLiteral("Dirección y horarios"));
}

// The capitals are typed into the strings themselves rather than produced by a case conversion, so
// both languages must be written in upper case.
QString openInMapsLabel()
{
    return pickText(QStringLiteral("OUVRIR DANS MAPS"), QStringLiteral("ABRIR EN MAPS"));
}

QString servicesHeading()
{
    return pickText(QStringLiteral("Prestations"), QStringLiteral("Servicios"));
}

QString colourLabel()
{
    return pickText(QStringLiteral("Couleur"), QStringLiteral("Color"));
}

// Another badge typed in capitals in both languages, like openInMapsLabel.
QString featuredBadge()
{
    return pickText(QStringLiteral("À LA UNE"), QStringLiteral("DESTACADO"));
}

QString nextLabel()
{
    return pickText(QStringLiteral("Prochain"), QStringLiteral("Próximo"));
}

// A fixed sample day and time, where the French abbreviates aujourd'hui as Auj.
QString sampleTimeText()
{
    return pickText(QStringLiteral("Auj. · 17:00"), QStringLiteral("Hoy · 17:00"));
}

QString bookLabel()
{
    return pickText(QStringLiteral("Réserver"), QStringLiteral("Reservar"));
}

// Lists the texts by name for the catalogue, as a function-local static array seen through a span
// that stays valid after return.
std::span<const CatalogueText> catalogueTexts()
{
    // Functions that take arguments are wrapped in lambdas without captures that pass fixed
    // inputs. An empty string makes requiredMessage return its error, a text not starting with
    // http makes mapsLinkMessage return its message, and chosenCountText gets 3. Each fieldLabel
    // value has its own key with the value in brackets, and the entries whose label is one
    // untranslated literal carry InBothLanguages::Same. A value or function left out here is
    // absent from the span.
    static const CatalogueText texts[] = {
        {"requiredMessage", [] { return requiredMessage(QString()); }},
        {"mapsLinkMessage", [] { return mapsLinkMessage(QStringLiteral("Awa")); }},
        {"chosenCountText", [] { return chosenCountText(3); }},
        {"positionSavedText", &positionSavedText},
        {"noPositionText", &noPositionText},
        {"settingNotSavedText", &settingNotSavedText},
        {"fieldLabel(BusinessName)", [] { return fieldLabel(shared::ProfileText::BusinessName); }},
        {"fieldLabel(Tagline)", [] { return fieldLabel(shared::ProfileText::Tagline); }},
        {"fieldLabel(Description)", [] { return fieldLabel(shared::ProfileText::Description); }},
        {"fieldLabel(FullAddress)", [] { return fieldLabel(shared::ProfileText::FullAddress); }},
        {"fieldLabel(Phone)", [] { return fieldLabel(shared::ProfileText::Phone); }},
        {"fieldLabel(GoogleMapsLink)",
         [] { return fieldLabel(shared::ProfileText::GoogleMapsLink); }},
        {"fieldLabel(Instagram)", [] { return fieldLabel(shared::ProfileText::Instagram); },
         InBothLanguages::Same},
        {"fieldLabel(Facebook)", [] { return fieldLabel(shared::ProfileText::Facebook); },
         InBothLanguages::Same},
        {"fieldLabel(TikTok)", [] { return fieldLabel(shared::ProfileText::TikTok); },
         InBothLanguages::Same},
        {"fieldLabel(Website)", [] { return fieldLabel(shared::ProfileText::Website); }},
        {"fieldLabel(WhatsApp)", [] { return fieldLabel(shared::ProfileText::WhatsApp); },
         InBothLanguages::Same},
        {"fieldLabel(FirstName)", [] { return fieldLabel(shared::ProfileText::FirstName); }},
        {"fieldLabel(LastName)", [] { return fieldLabel(shared::ProfileText::LastName); }},
        {"fieldLabel(PersonalBio)", [] { return fieldLabel(shared::ProfileText::PersonalBio); }},
        {"fieldLabel(PersonalPhone)",
         [] { return fieldLabel(shared::ProfileText::PersonalPhone); }},
        {"fieldLabel(PersonalInstagram)",
         [] { return fieldLabel(shared::ProfileText::PersonalInstagram); }, InBothLanguages::Same},
        {"fieldLabel(PersonalFacebook)",
         [] { return fieldLabel(shared::ProfileText::PersonalFacebook); }, InBothLanguages::Same},
        {"fieldLabel(PersonalWebsite)",
         [] { return fieldLabel(shared::ProfileText::PersonalWebsite); }},
        {"fieldLabel(PersonalWhatsApp)",
         [] { return fieldLabel(shared::ProfileText::PersonalWhatsApp); }, InBothLanguages::Same},
        {"deletionWarningText", &deletionWarningText},
        {"confirmPasswordHeading", &confirmPasswordHeading},
        {"horizonExplanationText", &horizonExplanationText},
        {"chooseDateLabel", &chooseDateLabel},
        {"noLimitLabel", &noLimitLabel},
        {"defaultColoursLabel", &defaultColoursLabel},
        {"suggestedThemesHeading", &suggestedThemesHeading},
        {"themeTapHint", &themeTapHint},
        {"accentSwatchLabel", &accentSwatchLabel},
        {"ambianceSwatchLabel", &ambianceSwatchLabel},
        {"surfaceSwatchLabel", &surfaceSwatchLabel},
        {"appColoursUsedText", &appColoursUsedText},
        {"accentuationLabel", &accentuationLabel},
        {"accentuationHint", &accentuationHint},
        {"backgroundHint", &backgroundHint},
        {"coloursVisibleNote", &coloursVisibleNote},
        {"brandColoursTitle", &brandColoursTitle},
        {"nightPreviewLabel", &nightPreviewLabel},
        {"nightAccentLabel", &nightAccentLabel},
        {"nightAccentHint", &nightAccentHint},
        {"nightDefaultNote", &nightDefaultNote},
        {"nightColoursTitle", &nightColoursTitle},
        {"clientPreviewCaption", &clientPreviewCaption},
        {"moreColoursTooltip", &moreColoursTooltip},
        {"recommendedShadesPrefix", &recommendedShadesPrefix},
        {"serviceCategoriesTitle", &serviceCategoriesTitle},
        {"tapToToggleHint", &tapToToggleHint},
        {"specialitiesPrefix", &specialitiesPrefix},
        {"currentPasswordLabel", &currentPasswordLabel},
        {"newPasswordLabel", &newPasswordLabel},
        {"confirmNewPasswordLabel", &confirmNewPasswordLabel},
        {"passwordChangedText", &passwordChangedText},
        {"organisationPhotoLabel", &organisationPhotoLabel},
        {"profilePhotoUpdatedText", &profilePhotoUpdatedText},
        {"organisationPhotoUpdatedText", &organisationPhotoUpdatedText},
        {"galleryVisibleHint", &galleryVisibleHint},
        {"saveProfileLabel", &saveProfileLabel},
        {"myPublicPageLabel", &myPublicPageLabel},
        {"checkFieldText", &checkFieldText},
        {"invalidColourText", &invalidColourText},
        {"profileUpdatedText", &profileUpdatedText},
        {"providerAndManagerLabel", &providerAndManagerLabel},
        {"managerOnlyLabel", &managerOnlyLabel},
        {"bookableWithYouText", &bookableWithYouText},
        {"notBookableText", &notBookableText},
        {"petServicesTitle", &petServicesTitle},
        {"confirmPetServicesText", &confirmPetServicesText},
        {"confirmNoPetServicesText", &confirmNoPetServicesText},
        {"updatePositionTitle", &updatePositionTitle},
        {"updatePositionText", &updatePositionText},
        {"permissionDeniedTitle", &permissionDeniedTitle},
        {"locationDeniedText", &locationDeniedText},
        {"openSettingsLabel", &openSettingsLabel},
        {"unsavedChangesTitle", &unsavedChangesTitle},
        {"leaveWithoutSavingQuestion", &leaveWithoutSavingQuestion},
        {"leaveWithoutSavingLabel", &leaveWithoutSavingLabel},
        {"myStatusHeading", &myStatusHeading},
        {"organisationInfoHeading", &organisationInfoHeading},
        {"highlightHeading", &highlightHeading},
        {"addServiceFirstText", &addServiceFirstText},
        {"highlightedServiceLabel", &highlightedServiceLabel},
        {"noneLabel", &noneLabel},
        {"highlightedServiceHint", &highlightedServiceHint},
        {"organisationSocialHeading", &organisationSocialHeading},
        {"gpsRefreshHint", &gpsRefreshHint},
        {"gpsLocationHeading", &gpsLocationHeading},
        {"ownerManagedNote", &ownerManagedNote},
        {"personalPhoneNotLoadedText", &personalPhoneNotLoadedText},
        {"personalInfoHeading", &personalInfoHeading},
        {"mySocialHeading", &mySocialHeading},
        {"uploadFailedText", &uploadFailedText},
        {"chooseFromGalleryLabel", &chooseFromGalleryLabel},
        {"reorderPhotosHint", &reorderPhotosHint},
        {"noPhotoTitle", &noPhotoTitle},
        {"noPhotoMessage", &noPhotoMessage},
        {"addPhotoLabel", &addPhotoLabel},
        {"photosOnPageText", &photosOnPageText},
        {"notAddedPrefix", &notAddedPrefix},
        {"sendingLabel", &sendingLabel},
        {"photosSuffix", &photosSuffix},
        {"maxPhotosText", &maxPhotosText},
        {"deletePhotoQuestion", &deletePhotoQuestion},
        {"deletionFailedText", &deletionFailedText},
        {"centreLabel", &centreLabel},
        {"adjustFramingTitle", &adjustFramingTitle},
        {"framingHint", &framingHint},
        {"enterCoordinatesLabel", &enterCoordinatesLabel},
        {"updateMyPositionLabel", &updateMyPositionLabel},
        {"positionSavedTitle", &positionSavedTitle},
        {"noGpsPositionTitle", &noGpsPositionTitle},
        {"distanceHiddenText", &distanceHiddenText},
        {"coordinatesHint", &coordinatesHint},
        {"invalidCoordinateText", &invalidCoordinateText},
        {"latitudeLabel", &latitudeLabel},
        {"longitudeLabel", &longitudeLabel},
        {"shareMyPageLabel", &shareMyPageLabel},
        {"openingHoursLabel", &openingHoursLabel},
        {"timeOffHint", &timeOffHint},
        {"manageEmployeesLabel", &manageEmployeesLabel},
        {"clientReviewsLabel", &clientReviewsLabel},
        {"reviewsHint", &reviewsHint},
        {"establishmentPhotoLabel", &establishmentPhotoLabel},
        {"browserDidNotOpenText", &browserDidNotOpenText},
        {"sharePageLabel", &sharePageLabel},
        {"editProfileLabel", &editProfileLabel},
        {"myUnavailabilityLabel", &myUnavailabilityLabel},
        {"depositsHint", &depositsHint},
        {"visitsAndRewardHint", &visitsAndRewardHint},
        {"offersAndSlotsHint", &offersAndSlotsHint},
        {"myActivityHeading", &myActivityHeading},
        {"updatePasswordHint", &updatePasswordHint},
        {"myAccountHeading", &myAccountHeading},
        {"darkModeLabel", &darkModeLabel},
        {"enabledLabel", &enabledLabel},
        {"disabledLabel", &disabledLabel},
        {"termsLabel", &termsLabel},
        {"privacyPolicyLabel", &privacyPolicyLabel},
        {"cookiesLabel", &cookiesLabel},
        {"refundPolicyLabel", &refundPolicyLabel},
        {"aboutHeading", &aboutHeading},
        {"myOrganisationPlaceholder", &myOrganisationPlaceholder},
        {"addressPlaceholder", &addressPlaceholder},
        {"presentationPlaceholder", &presentationPlaceholder},
        {"sampleServiceName", &sampleServiceName},
        {"myHistoryLabel", &myHistoryLabel},
        {"previewRatingSample", &previewRatingSample},
        {"presentationTab", &presentationTab},
        {"reviewsTab", &reviewsTab},
        {"addressAndHoursLabel", &addressAndHoursLabel},
        {"openInMapsLabel", &openInMapsLabel},
        {"servicesHeading", &servicesHeading},
        {"colourLabel", &colourLabel},
        {"featuredBadge", &featuredBadge},
        {"nextLabel", &nextLabel},
        {"sampleTimeText", &sampleTimeText},
        {"bookLabel", &bookLabel},
    };
    // The span's length follows the initializer list, so adding or removing an entry needs no
    // other edit here.
    return texts;
}

} // namespace brisq::app::profile
