#pragma once

// The profile screens' words: the editor, the brand colours, the gallery, the position and
// the profile tab's entries.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/profile/ProfileForm.h"

#include <QString>

#include <span>

namespace brisq::app::profile {

// A text field's label and hint ("" when it has none).
QString fieldLabel(shared::ProfileText text);
QString fieldHint(shared::ProfileText text);

// The validators' messages, "" when the text passes: required names, the map link.
QString requiredMessage(const QString &text);
QString mapsLinkMessage(const QString &text);

// "Aucune sélectionnée", "1 sélectionnée", "3 sélectionnées" (and the Spanish forms).
QString chosenCountText(int count);

// The position texts.
QString positionSavedText();
QString noPositionText();
QString settingNotSavedText(); // a status or position write that did not reach the row

// The profile screens' labels and messages
QString deletionWarningText();          // "Cette action est définitive. Votre compte et..."
QString confirmPasswordHeading();       // "Confirmez votre mot de passe"
QString horizonExplanationText();       // "Passé ce délai, vos disponibilités ne seront..."
QString chooseDateLabel();              // "Choisir une date"
QString noLimitLabel();                 // "Pas de limite"
QString defaultColoursLabel();          // "Par défaut"
QString suggestedThemesHeading();       // "Thèmes proposés"
QString themeTapHint();                 // "Un tap applique une palette complète (jour +..."
QString accentSwatchLabel();            // "Accent"
QString ambianceSwatchLabel();          // "Ambiance"
QString surfaceSwatchLabel();           // "Surface"
QString appColoursUsedText();           // "Les couleurs de l'app Brisqueval sont utilis..."
QString accentuationLabel();            // "Accentuation"
QString accentuationHint();             // "Bouton réserver, sélections, icônes"
QString backgroundHint();               // "Le fond de votre fiche. Quatre déclinaisons,..."
QString coloursVisibleNote();           // "Ces couleurs seront visibles par les clients..."
QString brandColoursTitle();            // "Couleurs de la marque"
QString nightPreviewLabel();            // "Aperçu en mode nuit"
QString nightAccentLabel();             // "Sélecteurs & Accent"
QString nightAccentHint();              // "Bouton réserver, chips sélectionnés, icônes..."
QString nightDefaultNote();             // "Par défaut : orange sunset (#E07A35). Le res..."
QString nightColoursTitle();            // "Couleurs mode nuit"
QString clientPreviewCaption();         // "Aperçu client"
QString moreColoursTooltip();           // "Plus de couleurs"
QString recommendedShadesPrefix();      // "Nuances recommandées pour : "
QString serviceCategoriesTitle();       // "Catégories de services"
QString tapToToggleHint();              // "Appuyez pour ajouter ou retirer"
QString specialitiesPrefix();           // "Spécialités — "
QString currentPasswordLabel();         // "Mot de passe actuel"
QString newPasswordLabel();             // "Nouveau mot de passe"
QString confirmNewPasswordLabel();      // "Confirmer le nouveau mot de passe"
QString passwordChangedText();          // "Mot de passe modifié avec succès"
QString organisationPhotoLabel();       // "Photo de l'organisation"
QString profilePhotoUpdatedText();      // "Photo de profil mise à jour"
QString organisationPhotoUpdatedText(); // "Photo de l'organisation mise à jour"
QString galleryVisibleHint();           // "Galerie visible sur votre fiche client"
QString saveProfileLabel();             // "Sauvegarder"
QString myPublicPageLabel();            // "Ma page publique"
QString checkFieldText();               // "Vérifiez « %1 » : %2"
QString invalidColourText();            // "Couleur invalide — format attendu : #RRGGBB"
QString profileUpdatedText();           // "Profil mis à jour"
QString providerAndManagerLabel();      // "Prestataire & gérant"
QString managerOnlyLabel();             // "Gérant uniquement"
QString bookableWithYouText();          // "Les clients peuvent réserver avec vous"
QString notBookableText();              // "Vous n'apparaissez pas comme réservable"
QString petServicesTitle();             // "Services pour animaux"
QString confirmPetServicesText();       // "Confirmez-vous proposer des services pour an..."
QString confirmNoPetServicesText();     // "Confirmez-vous ne plus proposer de services..."
QString updatePositionTitle();          // "Mettre à jour la position"
QString updatePositionText();           // "Votre position actuelle sera enregistrée com..."
QString permissionDeniedTitle();        // "Autorisation refusée"
QString locationDeniedText();           // "L'accès à la localisation a été refusé. Ouvr..."
QString openSettingsLabel();            // "Ouvrir les réglages"
QString unsavedChangesTitle();          // "Modifications non sauvegardées"
QString leaveWithoutSavingQuestion();   // "Voulez-vous quitter sans sauvegarder ?"
QString leaveWithoutSavingLabel();      // "Quitter sans sauvegarder"
QString myStatusHeading();              // "Mon statut"
QString organisationInfoHeading();      // "Informations de l'organisation"
QString highlightHeading();             // "Mise en avant"
QString addServiceFirstText();          // "Ajoutez d'abord une prestation pour pouvoir..."
QString highlightedServiceLabel();      // "Prestation mise en avant"
QString noneLabel();                    // "Aucune"
QString highlightedServiceHint();       // "Elle apparaît en tête de vos prestations, su..."
QString organisationSocialHeading();    // "Réseaux sociaux de l'organisation"
QString gpsRefreshHint();               // "Appuyez sur actualiser depuis votre organisa..."
QString gpsLocationHeading();           // "Localisation GPS"
QString ownerManagedNote();             // "Informations gérées par le propriétaire"
QString personalPhoneNotLoadedText();   // "Votre téléphone personnel n'a pas pu être ch..."
QString personalInfoHeading();          // "Informations personnelles"
QString mySocialHeading();              // "Mes réseaux sociaux"
QString uploadFailedText();             // "Erreur lors de l'upload. Réessayez."
QString chooseFromGalleryLabel();       // "Choisir depuis la galerie"
QString reorderPhotosHint();            // "Maintenez une photo pour changer l'ordre du..."
QString noPhotoTitle();                 // "Aucune photo pour le moment"
QString noPhotoMessage();               // "Ajoutez des photos de votre organisation pou..."
QString addPhotoLabel();                // "Ajouter une photo"
QString photosOnPageText();             // "Ces photos apparaissent sur votre fiche clie..."
QString notAddedPrefix();               // "Non ajoutée : "
QString sendingLabel();                 // "Envoi…"
QString photosSuffix();                 // " photos"
QString maxPhotosText();                // "Maximum 10 photos atteint"
QString deletePhotoQuestion();          // "Supprimer cette photo ?"
QString deletionFailedText();           // "Erreur lors de la suppression"
QString centreLabel();                  // "Centrer"
QString adjustFramingTitle();           // "Ajuster le cadrage"
QString framingHint();                  // "Faites glisser la photo pour choisir la part..."
QString enterCoordinatesLabel();        // "Saisir les coordonnées"
QString updateMyPositionLabel();        // "Mettre à jour ma position"
QString positionSavedTitle();           // "Position enregistrée"
QString noGpsPositionTitle();           // "Aucune position GPS"
QString distanceHiddenText();           // "Les clients ne peuvent pas voir votre distan..."
QString coordinatesHint();              // "Entrez la latitude et la longitude (visibles..."
QString invalidCoordinateText();        // "Coordonnée invalide"
QString latitudeLabel();                // "Latitude"
QString longitudeLabel();               // "Longitude"
QString shareMyPageLabel();             // "Partager ma fiche"
QString openingHoursLabel();            // "Horaires d'ouverture"
QString timeOffHint();                  // "Congés, jours et créneaux bloqués"
QString manageEmployeesLabel();         // "Gérer mes employés"
QString clientReviewsLabel();           // "Avis clients"
QString reviewsHint();                  // "Note moyenne et tous les avis reçus"
QString establishmentPhotoLabel();      // "Photo de l'organisation"
QString browserDidNotOpenText();        // "Aucun navigateur ne s'est ouvert : le lien e..."
QString sharePageLabel();               // "Partager ma page"
QString editProfileLabel();             // "Modifier le profil"
QString myUnavailabilityLabel();        // "Mes indisponibilités"
QString depositsHint();                 // "Justificatifs à vérifier et paiements en att..."
QString visitsAndRewardHint();          // "Nombre de visites et récompense"
QString offersAndSlotsHint();           // "Offres ciblées et créneaux réservés"
QString myActivityHeading();            // "Mon activité"
QString updatePasswordHint();           // "Mettez à jour votre mot de passe de connexio..."
QString myAccountHeading();             // "Mon compte"
QString darkModeLabel();                // "Mode sombre"
QString enabledLabel();                 // "Activé"
QString disabledLabel();                // "Désactivé"
QString termsLabel();                   // "Conditions d'utilisation"
QString privacyPolicyLabel();           // "Politique de confidentialité"
QString cookiesLabel();                 // "Gestion des cookies"
QString refundPolicyLabel();            // "Politique de remboursement"
QString aboutHeading();                 // "À propos"
QString myOrganisationPlaceholder();    // "Mon organisation"
QString addressPlaceholder();           // "Votre adresse apparaîtra ici"
QString presentationPlaceholder();      // "Votre présentation apparaîtra ici, sous les..."
QString sampleServiceName();            // "Coupe + brushing"
QString myHistoryLabel();               // "Mon historique"
QString previewRatingSample();          // "★ 4,8 · 126 avis" (the preview's sample)
QString presentationTab();              // "Présentation"
QString reviewsTab();                   // "Avis"
QString addressAndHoursLabel();         // "Adresse et horaires"
QString openInMapsLabel();              // "OUVRIR DANS MAPS"
QString servicesHeading();              // "Prestations"
QString colourLabel();                  // "Couleur"
QString featuredBadge();                // "À LA UNE"
QString nextLabel();                    // "Prochain"
QString sampleTimeText();               // "Auj. · 17:00"
QString bookLabel();                    // "Réserver"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::profile
