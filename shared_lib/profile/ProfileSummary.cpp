/*
 * Builds the display summary of a professionals row and answers role questions on it. Missing or
 * unparsable numbers fall back to 0, and the photo link falls back from the profile photo to the
 * salon photo.
 */
#include "shared_lib/profile/ProfileSummary.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/TableReaders.h"
#include "shared_lib/profile/BookingHorizon.h"

namespace brisq::shared {

namespace pros = tables::professionals;

bool ProfileSummary::isOwner() const
{
    return role == pros::role::owner;
}

bool ProfileSummary::isCollaborator() const
{
    return role == pros::role::collaborator;
}

ProfileSummary profileSummaryOf(const QVariantMap &row)
{
    ProfileSummary summary;
    summary.name = row.value(pros::col::full_name).toString();
    const QString profilePhoto = row.value(pros::col::profile_photo_url).toString();
    // An empty profile_photo_url, stored or missing, falls back to photo_url.
    summary.photoLink =
        profilePhoto.isEmpty() ? row.value(pros::col::photo_url).toString() : profilePhoto;
    summary.role = tables::professionalRoleOf(row);
    summary.salonId = row.value(pros::col::salon_id).toString();
    summary.bookingHorizon = bookingHorizonOf(row.value(pros::col::max_advance_booking_date));
    bool ok = false;
    const double rating = row.value(pros::col::rating).toDouble(&ok);
    summary.rating = ok ? rating : 0;
    const int reviews = row.value(pros::col::review_count).toInt(&ok);
    summary.reviewCount = ok ? reviews : 0;
    return summary;
}

} // namespace brisq::shared
