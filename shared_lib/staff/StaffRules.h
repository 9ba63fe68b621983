#pragma once

// The rules of staff management that need no backend: which rows the staff list shows, a
// member's photo, the invitation's body, and the editing sheet's values (what it
// loaded, what it writes).
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// The salon's rows the staff list shows: employees and collaborators (inactive and archived
// ones included; the owner and rows without a role are not), in the given order, as legacy
// maps.
QVariantList listedStaff(const QVariantList &rows);

// The first non-empty of personalPhotoUrl, profilePhotoUrl, photoUrl of a legacy row; "".
QString staffPhotoUrl(const QVariantMap &legacyRow);

// Whether an address has the form a@b.c (no spaces, one "@", a dot after it), the form the
// backend accepts.
bool emailHasValidForm(const QString &email);

// What the invitation form collects, as typed.
struct StaffInvitation {
    QString firstName;
    QString lastName;
    QString email;
    QString role; // "employee" or "collaborator"
};

// The body of the invitation call: names trimmed, full name = "first last" trimmed again (so
// one empty part leaves no stray space), e-mail trimmed and lower-cased, the role.
QVariantMap invitationBody(const StaffInvitation &invitation);

// The values of the editing sheet, texts as typed. `phoneLoaded` says whether the member's
// private phone could be read: a phone that was not read is never written, so a failed read
// cannot erase it.
struct StaffProfileDraft {
    QString bio;
    QString phone;
    QString instagram;
    QString facebook;
    QString website;
    QString role; // "employee" when the row has none
    bool reservable = true;
    bool phoneLoaded = false;

    bool operator==(const StaffProfileDraft &) const = default;
};

// The draft a legacy row opens with; `privatePhone` is the member's personal phone as read
// through the private fields, none when it could not be read (the row itself never holds it).
StaffProfileDraft staffProfileDraftOf(const QVariantMap &legacyRow,
                                      const std::optional<QString> &privatePhone);

// The columns a save writes: the texts trimmed (a cleared field is an empty text, not a null),
// the role and the booking flag; the personal phone only when it was loaded.
QVariantMap staffProfileColumns(const StaffProfileDraft &draft);

} // namespace brisq::shared
