/*
 * Runs the profile editor's backend calls for the signed-in user through ProfessionalService,
 * ServiceCatalogueService and the auth metadata sync. load, salonServices and save hand m_client
 * to free coroutines, while the set* methods return ProfessionalService's update task for a one-
 * or two-column map directly. save validates, writes the row and only then syncs the first name;
 * the set* methods write their values without any check.
 */
#include "shared_lib/profile/ProfileService.h"

#include "shared_lib/auth/AuthEmailMetadata.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/profile/BookingHorizon.h"
#include "shared_lib/profile/ProfileSave.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/ServiceSupport.h"

#include <algorithm>

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

QCoro::Task<LoadedProfile> loadOn(backend::SupabaseClient *client)
{
    const OwnProfileRow own = co_await ProfessionalService(client).getOwnProfile();
    LoadedProfile loaded;
    loaded.form = profileFormOf(own.row, own.privateFieldsLoaded);
    loaded.salonName = own.salonName;
    co_return loaded;
}

QCoro::Task<QVariantList> servicesByNameOn(backend::SupabaseClient *client)
{
    QVariantList services = co_await ServiceCatalogueService(client).myServices();
    // stable_sort keeps the backend's order among equal names; QString's < compares UTF-16 code
    // units, so "Zeta" sorts before "alpha" and a missing name ("") comes first.
    std::stable_sort(services.begin(), services.end(), [](const QVariant &a, const QVariant &b) {
        const QString nameA = a.toMap().value(tables::services::col::name).toString();
        const QString nameB = b.toMap().value(tables::services::col::name).toString();
        return nameA < nameB;
    });
    co_return services;
}

QCoro::Task<void> saveOn(backend::SupabaseClient *client, ProfileForm form,
                         std::optional<QStringList> loadedServiceIds)
{
    // Checked before any await, so a refused save sends nothing.
    if (const std::optional<ProfileSaveProblem> problem = profileSaveProblem(form))
        throw ProfileSaveRefused(*problem);
    const QVariantMap values = profileSaveValues(form, loadedServiceIds);
    // The metadata sync follows only once this write returned; if the sync throws, the row stays
    // written.
    co_await ProfessionalService(client).updateOwnRow(values);
    AuthEmailMetadata::Fields fields;
    // The same trimmed first name the row's first_name column received.
    fields.firstName = form.text(ProfileText::FirstName).trimmed();
    co_await AuthEmailMetadata::syncReportingFailure(backendClient(client), std::move(fields));
}

} // namespace

QStringList serviceIdsOf(const QVariantList &services)
{
    QStringList ids;
    // A non-map entry or one without an id contributes "", keeping the list aligned with its
    // input.
    for (const QVariant &service : services)
        ids.append(service.toMap().value(tables::services::col::id).toString());
    return ids;
}

ProfileService::ProfileService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<LoadedProfile> ProfileService::load() const
{
    // The coroutine takes the pointer by value into its frame, so the returned task does not refer
    // to this object.
    return loadOn(m_client);
}

QCoro::Task<QVariantList> ProfileService::salonServices() const
{
    return servicesByNameOn(m_client);
}

QCoro::Task<void> ProfileService::save(ProfileForm form,
                                       std::optional<QStringList> loadedServiceIds) const
{
    return saveOn(m_client, std::move(form), std::move(loadedServiceIds));
}

QCoro::Task<void> ProfileService::setBookable(bool bookable) const
{
    const QVariantMap columns{{QString(pros::col::is_bookable), bookable}};
    return ProfessionalService(m_client).updateOwnRow(columns);
}

QCoro::Task<void> ProfileService::setAcceptsPets(bool acceptsPets) const
{
    const QVariantMap columns{{QString(pros::col::accepts_pets), acceptsPets}};
    return ProfessionalService(m_client).updateOwnRow(columns);
}

QCoro::Task<void> ProfileService::setBookingHorizon(std::optional<QDate> horizon) const
{
    const QVariantMap columns{
        {QString(pros::col::max_advance_booking_date), storedBookingHorizon(horizon)}};
    return ProfessionalService(m_client).updateOwnRow(columns);
}

QCoro::Task<void> ProfileService::setPosition(SalonPosition position) const
{
    const QVariantMap columns{{QString(pros::col::latitude), position.latitude},
                              {QString(pros::col::longitude), position.longitude}};
    return ProfessionalService(m_client).updateOwnRow(columns);
}

} // namespace brisq::shared
