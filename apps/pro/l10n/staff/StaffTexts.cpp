/*
 * Supplies the staff screens' texts as free functions that keep no state. Most of them pass a
 * French and a Spanish wording to pickText and return its result, so each call builds a fresh
 * QString. Two do more: roleChoiceName maps a stored role to a shared label from the common texts,
 * and failureText narrows a failure to the staff wording before falling back to the general
 * reason. Templates such as archiveQuestion return their %1 unfilled for the caller.
 * catalogueTexts lists the texts under their names and calls the ones with parameters with fixed
 * sample arguments.
 */
#include "apps/pro/l10n/staff/StaffTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/AccountTables.h"

namespace brisq::app::staff {

// Only an exact match with the collaborator constant from the account tables gives the
// collaborator label. Every other value, including an empty or unknown role, falls through to the
// employee label, so a role added to the tables would read as employee until this function gets a
// branch for it.
QString roleChoiceName(const QString &role)
{
    if (role == shared::tables::professionals::role::collaborator)
        return common::collaboratorRoleLabel();
    return common::employeeRoleLabel();
}

// The refusal kind is read from the failure first. Only NotWritable is remapped, to the reason
// text for StaffNotWritable. Every other failure, including refusals of other kinds, falls through
// to the general failureReason wording unchanged.
QString failureText(const std::exception_ptr &failure)
{
    // On the team's rows a refusal of the access rules means one thing: not the owner.
    if (shared::refusalOf(failure) == shared::Refusal::NotWritable)
        return refusalReason(shared::Refusal::StaffNotWritable);
    // Reached for all failures except NotWritable refusals, so general errors read the same here
    // as on other screens.
    return failureReason(failure);
}

QString invalidEmailText()
{
    // Like every plain text in this file, the French wording is the first argument and the Spanish
    // one the second; swapping them would swap the languages shown.
    return pickText(QStringLiteral("Adresse e-mail invalide"), QStringLiteral("Email inválido"));
}

QString addMemberTitle()
{
    return pickText(QStringLiteral("Ajouter un membre d'équipe"),
                    QStringLiteral("Agregar miembro del equipo"));
}

QString chooseRoleHint()
{
    return pickText(QStringLiteral("Choisissez le rôle du nouveau membre"),
                    QStringLiteral("Elige el rol del nuevo miembro"));
}

QString firstNameFieldLabel()
{
    // The asterisk is part of the text in both languages, so the field labels carry it without any
    // extra markup from the caller.
    return pickText(QStringLiteral("Prénom *"), QStringLiteral("Nombre *"));
}

QString lastNameFieldLabel()
{
    return pickText(QStringLiteral("Nom de famille *"), QStringLiteral("Apellido *"));
}

QString workEmailFieldLabel()
{
    return pickText(QStringLiteral("Email professionnel *"), QStringLiteral("Email profesional *"));
}

QString memberRoleHeading()
{
    return pickText(QStringLiteral("Rôle du membre"), QStringLiteral("Rol del miembro"));
}

QString collaboratorRoleHint()
{
    // Adjacent string literals join at compile time before QStringLiteral wraps them, so each
    // wrapped pair forms one sentence. The space at the end of the first piece keeps the two words
    // apart.
    return pickText(QStringLiteral("Voit l'agenda de l'équipe en lecture seule ; n'agit "
                                   "que sur ses propres rendez-vous"),
                    QStringLiteral("Ve la agenda del equipo en solo lectura; solo actúa "
                                   "sobre sus propias citas"));
}

QString employeeRoleHint()
{
    return pickText(QStringLiteral("Peut gérer ses services, promotions et statistiques "
                                   "personnelles"),
                    QStringLiteral("Puede gestionar sus servicios, promociones y "
                                   "estadísticas personales"));
}

QString createAndInviteLabel()
{
    return pickText(QStringLiteral("Créer le compte et envoyer l'invitation"),
                    QStringLiteral("Crear cuenta y enviar invitación"));
}

QString onlyOwnerAddsText()
{
    return pickText(QStringLiteral("Seul le propriétaire peut ajouter des membres"),
                    QStringLiteral("Solo el propietario puede agregar miembros"));
}

QString emailTakenText()
{
    return pickText(QStringLiteral("Cet email est déjà utilisé par un autre compte"),
                    QStringLiteral("Este email ya está en uso por otra cuenta"));
}

QString ownerOnlyAccessText()
{
    return pickText(QStringLiteral("Accès réservé au propriétaire"),
                    QStringLiteral("Acceso reservado al propietario"));
}

QString authenticationErrorText(const QString &code)
{
    // The prefix is chosen first, then code and the closing parenthesis are appended in both
    // languages, so code is never translated. With the catalogue's sample code "user_banned", the
    // French result is "Erreur d'authentification (user_banned)"; an empty code gives "()".
    return pickText(QStringLiteral("Erreur d'authentification ("),
                    QStringLiteral("Error de autenticación (")) +
           code + QStringLiteral(")");
}

QString accountCreatedText()
{
    return pickText(QStringLiteral("Compte créé et invitation envoyée ✅"),
                    QStringLiteral("Cuenta creada e invitación enviada ✅"));
}

QString ownerSuffix()
{
    // The text starts with a space so that it can be appended directly after a displayed name.
    return pickText(QStringLiteral(" (propriétaire)"), QStringLiteral(" (propietario/a)"));
}

QString archiveQuestion()
{
    // Returned with %1 still in it; the caller fills in the name with QString::arg. The Spanish
    // template also supplies the opening question mark.
    return pickText(QStringLiteral("Archiver %1 ?"), QStringLiteral("¿Archivar a %1?"));
}

QString oneUpcomingText()
{
    // A fixed singular with no placeholder. Choosing between this text and manyUpcomingText by
    // count is left to the caller, which also fills manyUpcomingText's %1 with the number.
    return pickText(QStringLiteral("1 RDV à venir"), QStringLiteral("1 cita próxima"));
}

QString manyUpcomingText()
{
    // Used when the count is not one. %1 takes the count and is filled by the caller.
    return pickText(QStringLiteral("%1 RDV à venir"), QStringLiteral("%1 citas próximas"));
}

QString nothingUpcomingText()
{
    // The two newlines leave a blank line between the sentence about the name and the archiving
    // note. %1 is left for the caller to fill.
    return pickText(QStringLiteral("%1 n'a aucun RDV à venir.\n\nSon profil sera archivé et tout "
                                   "son historique préservé."),
                    QStringLiteral("%1 no tiene citas próximas.\n\nSu perfil será archivado y todo "
                                   "su historial conservado."));
}

QString upcomingChoiceHeading()
{
    return pickText(QStringLiteral("Que faire de ces rendez-vous ?"),
                    QStringLiteral("¿Qué hacer con estas citas?"));
}

QString reassignBusyText()
{
    // Ends with a colon, so the caller's text that follows reads as what this sentence introduces.
    return pickText(QStringLiteral("Cette personne est déjà prise à ces heures ; "
                                   "rien n'a été modifié :"),
                    QStringLiteral("Esta persona ya está ocupada a estas horas; no "
                                   "se cambió nada:"));
}

QString reassignToLabel()
{
    return pickText(QStringLiteral("Réassigner à"), QStringLiteral("Reasignar a"));
}

QString cancelAllLabel()
{
    return pickText(QStringLiteral("Annuler tous les RDV"),
                    QStringLiteral("Cancelar todas las citas"));
}

QString clientsNotifiedText()
{
    return pickText(QStringLiteral("Les clients recevront une notification d'annulation"),
                    QStringLiteral("Los clientes recibirán una notificación de cancelación"));
}

QString saveChangesLabel()
{
    return pickText(QStringLiteral("Enregistrer les modifications"),
                    QStringLiteral("Guardar cambios"));
}

QString editEmployeeTitle()
{
    return pickText(QStringLiteral("Modifier employé"), QStringLiteral("Editar empleado"));
}

QString bioFieldLabel()
{
    // The slash and spaces are part of the label in both languages.
    return pickText(QStringLiteral("Bio / Présentation"), QStringLiteral("Bio / Presentación"));
}

QString bioFieldHint()
{
    return pickText(QStringLiteral("Décrivez brièvement ce professionnel..."),
                    QStringLiteral("Describe brevemente a este profesional..."));
}

QString unavailableForNowHint()
{
    return pickText(QStringLiteral("Indisponible pour le moment"),
                    QStringLiteral("No disponible por el momento"));
}

QString websiteFieldLabel()
{
    return pickText(QStringLiteral("Site web / Portfolio"),
                    QStringLiteral("Sitio web / Portafolio"));
}

QString roleFieldLabel()
{
    return pickText(QStringLiteral("Rôle"), QStringLiteral("Rol"));
}

QString bookableTitle()
{
    return pickText(QStringLiteral("Peut être réservé par les clients"),
                    QStringLiteral("Puede ser reservado por los clientes"));
}

QString bookableHint()
{
    return pickText(
        QStringLiteral("Activez pour que les clients puissent prendre RDV avec cet employé"),
        QStringLiteral("Activa para que los clientes puedan hacer citas con este empleado"));
}

QString saveErrorPrefix()
{
    // Ends with a separator and a space so that a reason can be appended; the header describes
    // failureText's result as following a prefix. The French colon has a space before it, the
    // Spanish one does not.
    return pickText(QStringLiteral("Erreur lors de la sauvegarde : "),
                    QStringLiteral("Error al guardar: "));
}

QString employeeUpdatedText()
{
    return pickText(QStringLiteral("Employé mis à jour avec succès"),
                    QStringLiteral("Empleado actualizado con éxito"));
}

QString collaboratorBadge()
{
    return pickText(QStringLiteral("Collaborateur"), QStringLiteral("Colaborador"));
}

QString inactiveBadge()
{
    // Lowercase in both languages, unlike collaboratorBadge.
    return pickText(QStringLiteral("inactif"), QStringLiteral("inactivo"));
}

QString thisEmployeeText()
{
    // Lowercase, so it can stand in the middle of a sentence.
    return pickText(QStringLiteral("cet employé"), QStringLiteral("este/a empleado/a"));
}

QString staffScreenTitle()
{
    return pickText(QStringLiteral("Gestion des employés"), QStringLiteral("Gestión de empleados"));
}

QString addEmployeeLabel()
{
    return pickText(QStringLiteral("Ajouter un employé"), QStringLiteral("Agregar empleado"));
}

QString onlyOwnerManagesText()
{
    return pickText(QStringLiteral("Seul le propriétaire peut gérer les employés"),
                    QStringLiteral("Solo el propietario puede gestionar empleados"));
}

QString noEmployeeTitle()
{
    return pickText(QStringLiteral("Aucun employé pour le moment"),
                    QStringLiteral("Sin empleados por el momento"));
}

QString noEmployeeMessage()
{
    return pickText(
        QStringLiteral("Ajoutez votre premier collaborateur pour partager la gestion de "
                       "l'organisation."),
        QStringLiteral("Agrega tu primer colaborador para compartir la gestión del negocio."));
}

std::span<const CatalogueText> catalogueTexts()
{
    // A function-local static array, built once on the first call and kept for the program's life,
    // so the span returned below stays valid after the call. Functions that take parameters are
    // wrapped in captureless lambdas that pass fixed samples. Templates with %1 are listed as they
    // are, so the catalogue shows the placeholder unfilled.
    static const CatalogueText texts[] = {
        {"roleChoiceName", [] { return roleChoiceName(QStringLiteral("Awa")); }},
        {"invalidEmailText", &invalidEmailText},
        {"addMemberTitle", &addMemberTitle},
        {"chooseRoleHint", &chooseRoleHint},
        {"firstNameFieldLabel", &firstNameFieldLabel},
        {"lastNameFieldLabel", &lastNameFieldLabel},
        {"workEmailFieldLabel", &workEmailFieldLabel},
        {"memberRoleHeading", &memberRoleHeading},
        {"collaboratorRoleHint", &collaboratorRoleHint},
        {"employeeRoleHint", &employeeRoleHint},
        {"createAndInviteLabel", &createAndInviteLabel},
        {"onlyOwnerAddsText", &onlyOwnerAddsText},
        {"emailTakenText", &emailTakenText},
        {"ownerOnlyAccessText", &ownerOnlyAccessText},
        {"authenticationErrorText",
         [] { return authenticationErrorText(QStringLiteral("user_banned")); }},
        {"accountCreatedText", &accountCreatedText},
        {"ownerSuffix", &ownerSuffix},
        {"archiveQuestion", &archiveQuestion},
        {"oneUpcomingText", &oneUpcomingText},
        {"manyUpcomingText", &manyUpcomingText},
        {"nothingUpcomingText", &nothingUpcomingText},
        {"upcomingChoiceHeading", &upcomingChoiceHeading},
        {"reassignBusyText", &reassignBusyText},
        {"reassignToLabel", &reassignToLabel},
        {"cancelAllLabel", &cancelAllLabel},
        {"clientsNotifiedText", &clientsNotifiedText},
        {"saveChangesLabel", &saveChangesLabel},
        {"editEmployeeTitle", &editEmployeeTitle},
        {"bioFieldLabel", &bioFieldLabel},
        {"bioFieldHint", &bioFieldHint},
        {"unavailableForNowHint", &unavailableForNowHint},
        {"websiteFieldLabel", &websiteFieldLabel},
        {"roleFieldLabel", &roleFieldLabel},
        {"bookableTitle", &bookableTitle},
        {"bookableHint", &bookableHint},
        {"saveErrorPrefix", &saveErrorPrefix},
        {"employeeUpdatedText", &employeeUpdatedText},
        {"collaboratorBadge", &collaboratorBadge},
        {"inactiveBadge", &inactiveBadge},
        {"thisEmployeeText", &thisEmployeeText},
        {"staffScreenTitle", &staffScreenTitle},
        {"addEmployeeLabel", &addEmployeeLabel},
        {"onlyOwnerManagesText", &onlyOwnerManagesText},
        {"noEmployeeTitle", &noEmployeeTitle},
        {"noEmployeeMessage", &noEmployeeMessage},
    };
    // The array converts to a span covering all of its entries, so adding an entry above needs no
    // size written anywhere.
    return texts;
}

} // namespace brisq::app::staff
