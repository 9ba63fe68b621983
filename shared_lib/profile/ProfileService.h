#pragma once

// The profile editor's reads and writes of the signed-in user's row: the form loaded with
// every default, the owner's services for the featured-service choice, the save (refused
// before any write for an invalid colour; then the row, then the account's first name), and
// the status and position controls' immediate writes.
//
//   const LoadedProfile loaded = co_await ProfileService().load();
//   co_await ProfileService().save(form, loadedServiceIds);
#include "shared_lib/profile/ProfileForm.h"

#include <QCoroTask>
#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct LoadedProfile {
    ProfileForm form;
    QString salonName; // a staff member's salon's business name
};

class ProfileService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ProfileService(backend::SupabaseClient *client = nullptr);

    // Fails with ProfileMissingError without a row; other failures reach the caller.
    QCoro::Task<LoadedProfile> load() const;

    // The signed-in user's services (legacy maps) sorted by name (plain text comparison, a
    // missing name as ""). A failed read reaches the caller.
    QCoro::Task<QVariantList> salonServices() const;

    // Saves the form as profileSaveValues says, then brings the account's first name in line.
    // ProfileSaveRefused (nothing written) for an invalid colour; a failed row write reaches the
    // caller before the metadata is touched; a failed metadata update reaches it after the row
    // was written.
    QCoro::Task<void> save(ProfileForm form, std::optional<QStringList> loadedServiceIds) const;

    // Immediate writes of the owner's controls; failures reach the caller.
    QCoro::Task<void> setBookable(bool bookable) const;
    QCoro::Task<void> setAcceptsPets(bool acceptsPets) const;
    QCoro::Task<void> setPosition(SalonPosition position) const; // both coordinates in one write

    // Writes the booking horizon (none: no limit, stored as null) on the signed-in user's row;
    // ProfileNotWritableError when no row was written, other failures reach the caller.
    QCoro::Task<void> setBookingHorizon(std::optional<QDate> horizon) const;

private:
    backend::SupabaseClient *m_client;
};

// The ids of service maps, in order.
QStringList serviceIdsOf(const QVariantList &services);

} // namespace brisq::shared
