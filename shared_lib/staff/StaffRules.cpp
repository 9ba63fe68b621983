/*
 * Pure helpers for staff management: filtering professional rows down to staff, picking a photo,
 * checking an e-mail's shape and building the invitation body. Others move profile fields between
 * a legacy row, the editing draft and the columns a save writes. staffProfileDraftOf and
 * staffProfileColumns work as a pair: phoneLoaded, set when reading, decides whether the write
 * includes the phone.
 */
#include "shared_lib/staff/StaffRules.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/StaffProcedures.h"
#include "shared_lib/constants/TableReaders.h"

#include <QRegularExpression>

namespace brisq::shared {

namespace pros = tables::professionals;
namespace invite = tables::create_employee;

namespace {

bool isStaffRole(const QString &role)
{
    // Only these two roles count; the owner's role and an empty role are both excluded.
    return role == pros::role::employee || role == pros::role::collaborator;
}

QString textOf(const QVariantMap &row, const char *key)
{
    // An absent key gives an empty text, so a draft field is never null.
    return row.value(QLatin1StringView(key)).toString();
}

} // namespace

QVariantList listedStaff(const QVariantList &rows)
{
    QVariantList listed;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        // The role is read from the raw column name, and the row is converted with rowToLegacy
        // only after it passes.
        if (isStaffRole(map.value(pros::col::role).toString()))
            listed.append(rowToLegacy(map));
    }
    return listed;
}

QString staffPhotoUrl(const QVariantMap &legacyRow)
{
    // The order is the priority: the personal photo beats the profile photo, which beats the
    // generic one.
    for (const char *key : {"personalPhotoUrl", "profilePhotoUrl", "photoUrl"}) {
        const QVariant value = legacyRow.value(QLatin1StringView(key));
        // Only a non-empty string counts; a null, an empty text or a value of another type falls
        // through to the next key.
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            return value.toString();
    }
    return {};
}

bool emailHasValidForm(const QString &email)
{
    // The pattern is compiled once and reused; the address is trimmed before matching, so
    // surrounding spaces do not fail it.
    static const QRegularExpression form(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return form.match(email.trimmed()).hasMatch();
}

QVariantMap invitationBody(const StaffInvitation &invitation)
{
    const QString first = invitation.firstName.trimmed();
    const QString last = invitation.lastName.trimmed();
    // Example: first "Ana" and last "" give "Ana " before the second trim and "Ana" after it.
    return {{invite::first_name, first},
            {invite::last_name, last},
            {invite::full_name, (first + QLatin1Char(' ') + last).trimmed()},
            {invite::email, invitation.email.trimmed().toLower()},
            {invite::role, invitation.role}};
}

StaffProfileDraft staffProfileDraftOf(const QVariantMap &legacyRow,
                                      const std::optional<QString> &privatePhone)
{
    StaffProfileDraft draft;
    draft.bio = textOf(legacyRow, "personalBio");
    // A phone that could not be read leaves phone empty with phoneLoaded false, which
    // staffProfileColumns then leaves out.
    draft.phoneLoaded = privatePhone.has_value();
    draft.phone = privatePhone.value_or(QString());
    draft.instagram = textOf(legacyRow, "personalInstagram");
    draft.facebook = textOf(legacyRow, "personalFacebook");
    draft.website = textOf(legacyRow, "personalWebsite");
    draft.role = tables::professionalRoleOf(legacyRow);
    const QVariant reservable = legacyRow.value(QStringLiteral("reservable"));
    // A missing or null flag defaults to bookable; a present value is read with toBool.
    draft.reservable = reservable.isNull() || reservable.toBool();
    return draft;
}

QVariantMap staffProfileColumns(const StaffProfileDraft &draft)
{
    QVariantMap columns{{pros::col::personal_bio, draft.bio.trimmed()},
                        {pros::col::personal_instagram, draft.instagram.trimmed()},
                        {pros::col::personal_facebook, draft.facebook.trimmed()},
                        {pros::col::personal_website, draft.website.trimmed()},
                        {pros::col::role, draft.role},
                        {pros::col::reservable, draft.reservable}};
    // Leaving the phone out when it was never read keeps a failed read from writing an empty phone
    // over the stored one.
    if (draft.phoneLoaded)
        columns.insert(pros::col::personal_phone, draft.phone.trimmed());
    return columns;
}

} // namespace brisq::shared
