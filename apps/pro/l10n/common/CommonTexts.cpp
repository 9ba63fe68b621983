/*
 * Supplies the interface words that many screens share, most of them as free functions that build
 * their result on each call by handing pickText a French wording first and a Spanish one second.
 * Nothing is cached here, and the choice between the two wordings is made inside pickText. Two
 * functions turn stored values into these words: roleLabel maps a professional's role constant,
 * and endedStatusLabel maps an appointment status constant. catalogueTexts gathers the texts under
 * string keys, each with a callable that produces it, and returns them as a span over a static
 * array.
 */
#include "apps/pro/l10n/common/CommonTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::app::common {

QString cancelLabel()
{
    // The argument order, French then Spanish, is the same in every pickText call in this file.
    // Swapping it in one place would show the wrong language for that text alone.
    return pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar"));
}

QString deleteLabel()
{
    return pickText(QStringLiteral("Supprimer"), QStringLiteral("Eliminar"));
}

QString saveLabel()
{
    return pickText(QStringLiteral("Enregistrer"), QStringLiteral("Guardar"));
}

QString closeLabel()
{
    return pickText(QStringLiteral("Fermer"), QStringLiteral("Cerrar"));
}

QString editLabel()
{
    return pickText(QStringLiteral("Modifier"), QStringLiteral("Modificar"));
}

QString addLabel()
{
    return pickText(QStringLiteral("Ajouter"), QStringLiteral("Agregar"));
}

QString retryLabel()
{
    // Accented letters, and later the dash and inverted exclamation mark, are written straight
    // into the literals. This file must stay UTF-8 encoded for QStringLiteral to produce those
    // characters.
    return pickText(QStringLiteral("Réessayer"), QStringLiteral("Reintentar"));
}

QString backLabel()
{
    return pickText(QStringLiteral("Retour"), QStringLiteral("Volver"));
}

// Kept apart from backLabel: the French word matches, but the Spanish one ('Atrás' against
// 'Volver') does not. Reusing backLabel here would change the Spanish title bar.
QString titleBarBackLabel()
{
    return pickText(QStringLiteral("Retour"), QStringLiteral("Atrás"));
}

QString nextLabel()
{
    return pickText(QStringLiteral("Suivant"), QStringLiteral("Siguiente"));
}

QString previousLabel()
{
    return pickText(QStringLiteral("Précédent"), QStringLiteral("Anterior"));
}

QString confirmLabel()
{
    return pickText(QStringLiteral("Confirmer"), QStringLiteral("Confirmar"));
}

QString validateLabel()
{
    return pickText(QStringLiteral("Valider"), QStringLiteral("Validar"));
}

QString refuseLabel()
{
    return pickText(QStringLiteral("Refuser"), QStringLiteral("Rechazar"));
}

QString sendLabel()
{
    return pickText(QStringLiteral("Envoyer"), QStringLiteral("Enviar"));
}

QString shareLabel()
{
    return pickText(QStringLiteral("Partager"), QStringLiteral("Compartir"));
}

QString skipLabel()
{
    return pickText(QStringLiteral("Passer"), QStringLiteral("Omitir"));
}

QString signOutLabel()
{
    return pickText(QStringLiteral("Déconnexion"), QStringLiteral("Cerrar sesión"));
}

QString choosePhotoLabel()
{
    return pickText(QStringLiteral("Choisir une photo"), QStringLiteral("Elegir una foto"));
}

QString newAppointmentLabel()
{
    return pickText(QStringLiteral("Nouveau RDV"), QStringLiteral("Nueva cita"));
}

QString openAppointmentLabel()
{
    return pickText(QStringLiteral("Ouvrir le RDV"), QStringLiteral("Abrir la cita"));
}

QString newServiceLabel()
{
    return pickText(QStringLiteral("Nouveau service"), QStringLiteral("Nuevo servicio"));
}

QString yesLabel()
{
    return pickText(QStringLiteral("Oui"), QStringLiteral("Sí"));
}

QString noLabel()
{
    return pickText(QStringLiteral("Non"), QStringLiteral("No"));
}

QString clientLabel()
{
    return pickText(QStringLiteral("Client"), QStringLiteral("Cliente"));
}

QString clientsLabel()
{
    return pickText(QStringLiteral("Clients"), QStringLiteral("Clientes"));
}

QString unknownClientLabel()
{
    return pickText(QStringLiteral("Client inconnu"), QStringLiteral("Cliente desconocido"));
}

// employeeLabel and employeeRoleLabel share the French word. Only the Spanish role form adds the
// '/a' ending, as ownerRoleLabel and collaboratorRoleLabel also do.
QString employeeLabel()
{
    return pickText(QStringLiteral("Employé"), QStringLiteral("Empleado"));
}

QString employeeRoleLabel()
{
    return pickText(QStringLiteral("Employé"), QStringLiteral("Empleado/a"));
}

QString ownerRoleLabel()
{
    return pickText(QStringLiteral("Propriétaire"), QStringLiteral("Propietario/a"));
}

QString collaboratorRoleLabel()
{
    return pickText(QStringLiteral("Collaborateur"), QStringLiteral("Colaborador/a"));
}

// Compares the role with the table constants by exact, case-sensitive QString equality, checking
// owner first and collaborator second. A value that matches neither gets the employee wording,
// whatever it holds. A new role added to the table therefore shows as an employee until a branch
// is added here.
QString roleLabel(const QString &role)
{
    namespace roles = shared::tables::professionals::role;
    if (role == roles::owner)
        return ownerRoleLabel();
    if (role == roles::collaborator)
        return collaboratorRoleLabel();
    return employeeRoleLabel();
}

QString providerLabel()
{
    return pickText(QStringLiteral("Prestataire"), QStringLiteral("Proveedor"));
}

QString meLabel()
{
    return pickText(QStringLiteral("Moi"), QStringLiteral("Yo"));
}

QString teamLabel()
{
    return pickText(QStringLiteral("Équipe"), QStringLiteral("Equipo"));
}

QString organisationLabel()
{
    return pickText(QStringLiteral("Organisation"), QStringLiteral("Negocio"));
}

QString serviceLabel()
{
    return pickText(QStringLiteral("Service"), QStringLiteral("Servicio"));
}

// Its Spanish text is the same as serviceLabel's; only French tells a 'Prestation' from a
// 'Service'.
QString treatmentLabel()
{
    return pickText(QStringLiteral("Prestation"), QStringLiteral("Servicio"));
}

QString myServicesLabel()
{
    return pickText(QStringLiteral("Mes services"), QStringLiteral("Mis servicios"));
}

QString noServiceDefinedText()
{
    return pickText(QStringLiteral("Aucun service défini"),
                    QStringLiteral("Sin servicios definidos"));
}

// When self is true, the name is ignored and the sentence is in the second person. Otherwise the
// subject is the name as given, or a generic 'this person' wording when the name is empty, and the
// rest of the sentence is appended. The suffix starts with its own space, so a name is passed
// without a trailing one: a name 'N' yields 'N n'a encore aucun service…' in French.
QString noServiceYetText(bool self, const QString &name)
{
    if (self)
        return pickText(
            QStringLiteral("Vous n'avez encore aucun service : aucun créneau ne peut être réservé."),
            QStringLiteral("Aún no tienes ningún servicio: no se puede reservar ningún horario."));
    const QString who =
        name.isEmpty() ? pickText(QStringLiteral("Cette personne"), QStringLiteral("Esta persona"))
                       : name;
    return who + pickText(
                     QStringLiteral(" n'a encore aucun service : aucun créneau ne peut être réservé."),
                     QStringLiteral(" aún no tiene ningún servicio: no se puede reservar ningún horario."));
}

QString appointmentsLabel()
{
    return pickText(QStringLiteral("Rendez-vous"), QStringLiteral("Citas"));
}

// Ends with a space, like amountPrefix and errorPrefix (which also carry their colon), so callers
// append the value directly without adding a separator.
QString sessionPrefix()
{
    return pickText(QStringLiteral("Séance "), QStringLiteral("Sesión "));
}

QString availabilityLabel()
{
    return pickText(QStringLiteral("Disponibilités"), QStringLiteral("Disponibilidades"));
}

QString openingLabel()
{
    return pickText(QStringLiteral("Ouverture"), QStringLiteral("Apertura"));
}

QString closingLabel()
{
    return pickText(QStringLiteral("Fermeture"), QStringLiteral("Cierre"));
}

QString closedLabel()
{
    return pickText(QStringLiteral("Fermé"), QStringLiteral("Cerrado"));
}

QString loyaltyLabel()
{
    return pickText(QStringLiteral("Fidélité"), QStringLiteral("Fidelidad"));
}

QString loyaltyProgrammeLabel()
{
    return pickText(QStringLiteral("Programme de fidélité"),
                    QStringLiteral("Programa de fidelidad"));
}

QString communicateLabel()
{
    return pickText(QStringLiteral("Communiquer"), QStringLiteral("Comunicar"));
}

QString profileLabel()
{
    return pickText(QStringLiteral("Profil"), QStringLiteral("Perfil"));
}

QString profilePhotoLabel()
{
    return pickText(QStringLiteral("Photo de profil"), QStringLiteral("Foto de perfil"));
}

QString salonPhotosLabel()
{
    return pickText(QStringLiteral("Photos de l'organisation"),
                    QStringLiteral("Fotos del negocio"));
}

QString personalPhoneLabel()
{
    return pickText(QStringLiteral("Téléphone personnel"), QStringLiteral("Teléfono personal"));
}

QString passwordLabel()
{
    return pickText(QStringLiteral("Mot de passe"), QStringLiteral("Contraseña"));
}

QString notificationsLabel()
{
    return pickText(QStringLiteral("Notifications"), QStringLiteral("Notificaciones"));
}

QString bookOnBrisquevalText()
{
    return pickText(QStringLiteral("Réservez sur Brisqueval"),
                    QStringLiteral("Reserva en Brisqueval"));
}

QString depositLabel()
{
    return pickText(QStringLiteral("Acompte"), QStringLiteral("Depósito"));
}

QString depositsLabel()
{
    return pickText(QStringLiteral("Acomptes"), QStringLiteral("Depósitos"));
}

QString depositValidatedLabel()
{
    return pickText(QStringLiteral("Acompte validé"), QStringLiteral("Depósito validado"));
}

QString paymentProofLabel()
{
    return pickText(QStringLiteral("Justificatif de paiement"),
                    QStringLiteral("Comprobante de pago"));
}

QString proofAwaitingValidationText()
{
    return pickText(QStringLiteral("Justificatif reçu — en attente de validation"),
                    QStringLiteral("Comprobante recibido — pendiente de validación"));
}

// French puts a space before the colon and Spanish does not. That is why the whole prefix,
// punctuation included, is translated rather than built from a label plus a colon.
QString amountPrefix()
{
    return pickText(QStringLiteral("Montant : "), QStringLiteral("Monto: "));
}

QString fixedAmountLabel()
{
    return pickText(QStringLiteral("Montant fixe"), QStringLiteral("Monto fijo"));
}

QString percentageLabel()
{
    return pickText(QStringLiteral("Pourcentage"), QStringLiteral("Porcentaje"));
}

QString averageBasketLabel()
{
    return pickText(QStringLiteral("Panier moyen"), QStringLiteral("Ticket promedio"));
}

QString todayLabel()
{
    return pickText(QStringLiteral("Aujourd'hui"), QStringLiteral("Hoy"));
}

QString hourLabel()
{
    return pickText(QStringLiteral("Heure"), QStringLiteral("Hora"));
}

QString weekLabel()
{
    return pickText(QStringLiteral("Semaine"), QStringLiteral("Semana"));
}

QString monthLabel()
{
    return pickText(QStringLiteral("Mois"), QStringLiteral("Mes"));
}

QString startLabel()
{
    return pickText(QStringLiteral("Début"), QStringLiteral("Inicio"));
}

QString endDateLabel()
{
    return pickText(QStringLiteral("Date de fin"), QStringLiteral("Fecha de fin"));
}

QString allLabel()
{
    // Also returned by the dashboard's everyone(), so changing this word changes that entry too.
    return pickText(QStringLiteral("Tous"), QStringLiteral("Todos"));
}

QString othersLabel()
{
    return pickText(QStringLiteral("Autres"), QStringLiteral("Otros"));
}

QString customLabel()
{
    return pickText(QStringLiteral("Personnalisé"), QStringLiteral("Personalizado"));
}

QString unknownLabel()
{
    return pickText(QStringLiteral("Inconnu"), QStringLiteral("Desconocido"));
}

QString requiredLabel()
{
    return pickText(QStringLiteral("Obligatoire"), QStringLiteral("Obligatorio"));
}

QString optionalLabel()
{
    return pickText(QStringLiteral("Optionnel"), QStringLiteral("Opcional"));
}

QString pendingLabel()
{
    return pickText(QStringLiteral("En attente"), QStringLiteral("Pendiente"));
}

// The Spanish form takes the feminine ending, as completedLabel's does, while the French one stays
// masculine.
QString cancelledLabel()
{
    return pickText(QStringLiteral("Annulé"), QStringLiteral("Cancelada"));
}

QString noShowLabel()
{
    return pickText(QStringLiteral("Non présenté"), QStringLiteral("No presentado"));
}

QString completedLabel()
{
    return pickText(QStringLiteral("Terminé"), QStringLiteral("Completada"));
}

// Compares the status with the appointments table constants by exact equality: the completed
// status yields completedLabel and the no-show status yields noShowLabel. Any other status yields
// std::nullopt, so callers must check has_value before use and supply their own wording.
std::optional<QString> endedStatusLabel(const QString &status)
{
    namespace appt = shared::tables::appointments;
    if (status == appt::status::completed)
        return completedLabel();
    if (status == appt::status::no_show)
        return noShowLabel();
    return std::nullopt;
}

QString noShowsLabel()
{
    // The plural heading for counted no-shows, separate from noShowLabel's single-appointment
    // status.
    return pickText(QStringLiteral("No-shows"), QStringLiteral("No presentados"));
}

QString errorTitle()
{
    return pickText(QStringLiteral("Erreur"), QStringLiteral("Error"));
}

QString errorPrefix()
{
    return pickText(QStringLiteral("Erreur : "), QStringLiteral("Error: "));
}

QString welcomeText()
{
    return pickText(QStringLiteral("Bienvenue !"), QStringLiteral("¡Bienvenido/a!"));
}

QString noDataForPeriodText()
{
    return pickText(QStringLiteral("Aucune donnée sur cette période"),
                    QStringLiteral("Sin datos en este período"));
}

QString loadFailedText()
{
    // Each QStringLiteral joins its two adjacent string pieces at compile time. The trailing space
    // before each break is what separates the words on either side; dropping it would run them
    // together.
    return pickText(
        QStringLiteral("Impossible de charger les données. Vérifiez votre connexion Internet et "
                       "réessayez."),
        QStringLiteral("No se pudieron cargar los datos. Revisa tu conexión a Internet e inténtalo "
                       "de nuevo."));
}

QString connectionLostText()
{
    return pickText(QStringLiteral("Connexion au service perdue"),
                    QStringLiteral("Se perdió la conexión con el servicio"));
}

QString sharingUnavailableText()
{
    return pickText(QStringLiteral("Le partage n'est pas disponible sur cet appareil."),
                    QStringLiteral("Compartir no está disponible en este dispositivo."));
}

QString fillAllFieldsText()
{
    return pickText(QStringLiteral("Veuillez remplir tous les champs"),
                    QStringLiteral("Por favor completa todos los campos"));
}

QString invalidEmailText()
{
    return pickText(QStringLiteral("Adresse email invalide"),
                    QStringLiteral("Dirección de correo inválida"));
}

// The number is fixed inside both wordings rather than passed in, so changing it means editing
// both strings.
QString atLeastSixCharactersText()
{
    return pickText(QStringLiteral("Au moins 6 caractères"),
                    QStringLiteral("Al menos 6 caracteres"));
}

QString passwordsDifferText()
{
    return pickText(QStringLiteral("Les mots de passe ne correspondent pas"),
                    QStringLiteral("Las contraseñas no coinciden"));
}

QString lowContrastText()
{
    return pickText(
        QStringLiteral(
            "Contraste insuffisant avec le texte : cette couleur risque d'être difficile à lire."),
        QStringLiteral(
            "Contraste insuficiente con el texto: este color podría ser difícil de leer."));
}

// The array is a function-local static, built once on the first call with thread-safe
// initialisation. The returned span therefore points at storage that lasts for the whole program
// and stays valid after the function returns.
std::span<const CatalogueText> catalogueTexts()
{
    // Each entry pairs a key with a callable that takes no arguments, and plain texts are given by
    // address. noServiceYetText takes arguments, so it appears three times through captureless
    // lambdas that cover the self, named and unnamed branches, using a sample name. roleLabel and
    // endedStatusLabel have no entries because they only return texts already listed.
    static const CatalogueText texts[] = {
        {"cancelLabel", &cancelLabel},
        {"deleteLabel", &deleteLabel},
        {"saveLabel", &saveLabel},
        {"closeLabel", &closeLabel},
        {"editLabel", &editLabel},
        {"addLabel", &addLabel},
        {"retryLabel", &retryLabel},
        {"backLabel", &backLabel},
        {"titleBarBackLabel", &titleBarBackLabel},
        {"nextLabel", &nextLabel},
        {"previousLabel", &previousLabel},
        {"confirmLabel", &confirmLabel},
        {"validateLabel", &validateLabel},
        {"refuseLabel", &refuseLabel},
        {"sendLabel", &sendLabel},
        {"shareLabel", &shareLabel},
        {"skipLabel", &skipLabel},
        {"signOutLabel", &signOutLabel},
        {"choosePhotoLabel", &choosePhotoLabel},
        {"newAppointmentLabel", &newAppointmentLabel},
        {"openAppointmentLabel", &openAppointmentLabel},
        {"newServiceLabel", &newServiceLabel},
        {"yesLabel", &yesLabel},
        {"noLabel", &noLabel},
        {"clientLabel", &clientLabel},
        {"clientsLabel", &clientsLabel},
        {"unknownClientLabel", &unknownClientLabel},
        {"employeeLabel", &employeeLabel},
        {"employeeRoleLabel", &employeeRoleLabel},
        {"ownerRoleLabel", &ownerRoleLabel},
        {"collaboratorRoleLabel", &collaboratorRoleLabel},
        {"providerLabel", &providerLabel},
        {"meLabel", &meLabel},
        {"teamLabel", &teamLabel},
        {"organisationLabel", &organisationLabel},
        {"serviceLabel", &serviceLabel},
        {"treatmentLabel", &treatmentLabel},
        {"myServicesLabel", &myServicesLabel},
        {"noServiceDefinedText", &noServiceDefinedText},
        {"noServiceYetTextSelf", [] { return noServiceYetText(true, QString()); }},
        {"noServiceYetText", [] { return noServiceYetText(false, QStringLiteral("Awa")); }},
        {"noServiceYetTextNoName", [] { return noServiceYetText(false, QString()); }},
        {"appointmentsLabel", &appointmentsLabel},
        {"sessionPrefix", &sessionPrefix},
        {"availabilityLabel", &availabilityLabel},
        {"openingLabel", &openingLabel},
        {"closingLabel", &closingLabel},
        {"closedLabel", &closedLabel},
        {"loyaltyLabel", &loyaltyLabel},
        {"loyaltyProgrammeLabel", &loyaltyProgrammeLabel},
        {"communicateLabel", &communicateLabel},
        {"profileLabel", &profileLabel},
        {"profilePhotoLabel", &profilePhotoLabel},
        {"salonPhotosLabel", &salonPhotosLabel},
        {"personalPhoneLabel", &personalPhoneLabel},
        {"passwordLabel", &passwordLabel},
        {"notificationsLabel", &notificationsLabel},
        {"bookOnBrisquevalText", &bookOnBrisquevalText},
        {"depositLabel", &depositLabel},
        {"depositsLabel", &depositsLabel},
        {"depositValidatedLabel", &depositValidatedLabel},
        {"paymentProofLabel", &paymentProofLabel},
        {"proofAwaitingValidationText", &proofAwaitingValidationText},
        {"amountPrefix", &amountPrefix},
        {"fixedAmountLabel", &fixedAmountLabel},
        {"percentageLabel", &percentageLabel},
        {"averageBasketLabel", &averageBasketLabel},
        {"todayLabel", &todayLabel},
        {"hourLabel", &hourLabel},
        {"weekLabel", &weekLabel},
        {"monthLabel", &monthLabel},
        {"startLabel", &startLabel},
        {"endDateLabel", &endDateLabel},
        {"allLabel", &allLabel},
        {"othersLabel", &othersLabel},
        {"customLabel", &customLabel},
        {"unknownLabel", &unknownLabel},
        {"requiredLabel", &requiredLabel},
        {"optionalLabel", &optionalLabel},
        {"pendingLabel", &pendingLabel},
        {"cancelledLabel", &cancelledLabel},
        {"noShowLabel", &noShowLabel},
        {"completedLabel", &completedLabel},
        {"noShowsLabel", &noShowsLabel},
        {"errorTitle", &errorTitle},
        {"errorPrefix", &errorPrefix},
        {"welcomeText", &welcomeText},
        {"noDataForPeriodText", &noDataForPeriodText},
        {"loadFailedText", &loadFailedText},
        {"connectionLostText", &connectionLostText},
        {"sharingUnavailableText", &sharingUnavailableText},
        {"fillAllFieldsText", &fillAllFieldsText},
        {"invalidEmailText", &invalidEmailText},
        {"atLeastSixCharactersText", &atLeastSixCharactersText},
        {"passwordsDifferText", &passwordsDifferText},
        {"lowContrastText", &lowContrastText},
    };
    // The array converts to a span whose size is taken from the initialiser, so the count follows
    // the list without being written out.
    return texts;
}

} // namespace brisq::app::common
