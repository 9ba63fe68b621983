#pragma once

// What the profile tab and the desktop profile page show of the signed-in professional: the
// name, the photos, the role, the booking horizon and the rating, read from the own row and,
// for a staff member, the salon owner's photo.
//
//   const std::optional<ProfileSummary> mine = co_await readProfileSummary();
#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ProfileSummary {
    QString name;           // `full_name`, "" when missing
    QString photoLink;      // `profile_photo_url`, else `photo_url`, else ""
    QString ownerPhotoLink; // the salon owner's `photo_url` (staff only), "" otherwise
    QString role;           // professionalRoleOf: "employee" when missing
    QString salonId;        // "" when missing
    std::optional<QDate> bookingHorizon;
    double rating = 0;   // 0 when missing
    int reviewCount = 0; // 0 when missing

    bool isOwner() const;
    bool isCollaborator() const;
    bool operator==(const ProfileSummary &) const = default;
};

// The summary of a `professionals` row (raw or legacy keys); the owner photo stays empty.
ProfileSummary profileSummaryOf(const QVariantMap &row);

// The signed-in user's summary; none when nobody is signed in or the row is missing. For a staff
// member with a salon the owner's photo is read too (a failed read of it is logged and leaves
// it empty). A failed read of the own row reaches the caller. The read is ProfessionalService's
// (the one reader of the professionals' rows); client: nullptr for the process's.
QCoro::Task<std::optional<ProfileSummary>> readProfileSummary(backend::SupabaseClient *client = nullptr);

} // namespace brisq::shared
