#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/crash/LocalCrashReporter.h"
#include "shared_lib/booking/FreeSlots.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace {
namespace owner = tables::professionals;
namespace rules = tables::unavailabilities;
namespace booked = tables::booked_slots;

const QString kFreeSlotsLabel = QStringLiteral("BookingService.getAvailableSlots");

// Select lists, made outside the coroutines: GCC 12 refuses a braced list in a co_await
// statement (docs/coroutines.md).
QString ownerColumns()
{
    return columnList(
        {owner::col::opening_hours, owner::col::max_advance_booking_date, owner::col::market});
}

QString bookedColumns()
{
    return columnList(
        {booked::col::appointment_date, booked::col::total_duration, booked::col::service_id});
}

// The rules of one read, split into the salon's ("shop") and the rest (the owner's own).
struct SplitRules {
    QVariantList shop;
    QVariantList personal;
};

backend::SelectQuery rulesOf(backend::SupabaseClient &db, const QString &proId)
{
    return db.from(rules::table).select().eq(rules::col::pro_id, proId);
}

SplitRules splitByScope(const QVariantList &rows)
{
    SplitRules out;
    for (const QVariant &row : rows) {
        const bool shop = row.toMap().value(rules::col::scope).toString() == rules::scope::shop;
        (shop ? out.shop : out.personal).append(row);
    }
    return out;
}

} // namespace

BookingService::BookingService(backend::SupabaseClient *client)
    : m_client(client)
{
}

BookingService &BookingService::instance()
{
    static BookingService shared;
    return shared;
}

backend::SupabaseClient &BookingService::client() const
{
    return backendClient(m_client);
}

QCoro::Task<QList<AvailableSlot>> BookingService::getAvailableSlots(QDateTime day,
                                                                    QString employeeId,
                                                                    QString ownerId,
                                                                    int durationMinutes)
{
    const AvailableSlotsResult result = co_await readAvailableSlots(
        std::move(day), std::move(employeeId), std::move(ownerId), durationMinutes);
    co_return result.slots;
}

QCoro::Task<AvailableSlotsResult> BookingService::readAvailableSlots(QDateTime day,
                                                                     QString employeeId,
                                                                     QString ownerId,
                                                                     int durationMinutes)
{
    const backend::Outcome<QList<AvailableSlot>> slots = co_await backend::outcomeOf(
        freeSlots(std::move(day), std::move(employeeId), std::move(ownerId), durationMinutes));
    AvailableSlotsResult result;
    if (slots.ok()) {
        result.slots = slots.value();
        co_return result;
    }
    logError(kFreeSlotsLabel, slots.error(), platform::LocalCrashReporter::captureStack());
    result.failed = true;
    co_return result;
}

QCoro::Task<QList<AvailableSlot>> BookingService::freeSlots(QDateTime wanted, QString employeeId,
                                                            QString ownerId, int durationMinutes)
{
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> ownerRow = co_await db.from(owner::table)
                                                    .select(ownerColumns())
                                                    .eq(owner::col::id, ownerId)
                                                    .maybeSingle()
                                                    .execute();
    const QVariantMap row = ownerRow ? *ownerRow : QVariantMap();
    const auto zone = salonLocation(row.value(owner::col::market).toString(), kFreeSlotsLabel);
    const SlotSearchDay day = slotSearchDay(row, wanted, zone);
    if (day.hasNoSlots())
        co_return QList<AvailableSlot>();

    // The three reads run at once. The salon's rules are its "shop" rules; the person's are
    // every rule of their planning. When the owner serves, the owner's own rules are theirs,
    // so one read of the owner's planning gives both lists.
    const bool ownerServes = employeeId == ownerId;
    const bool otherPerson = !employeeId.isEmpty() && !ownerServes;
    QCoro::Task<QVariantList> salonRead =
        ownerServes ? rulesOf(db, ownerId).execute()
                    : rulesOf(db, ownerId).eq(rules::col::scope, rules::scope::shop).execute();
    std::optional<QCoro::Task<QVariantList>> personRead;
    if (otherPerson)
        personRead = rulesOf(db, employeeId).execute();
    const UtcDayBounds bounds = day.boundsUtc();
    QCoro::Task<QVariantList> bookedRead = db.from(booked::table)
                                               .select(bookedColumns())
                                               .eq(booked::col::pro_id, ownerId)
                                               .eq(booked::col::employee_id, employeeId)
                                               .eq(booked::col::status, booked::status::confirmed)
                                               .gte(booked::col::appointment_date, bounds.start)
                                               .lt(booked::col::appointment_date, bounds.end)
                                               .execute();

    FreeSlotInputs inputs;
    inputs.day = day;
    inputs.durationMinutes = durationMinutes;
    inputs.now = brisq::nowUtc();
    const QVariantList salonRules = co_await std::move(salonRead);
    if (ownerServes) {
        SplitRules split = splitByScope(salonRules);
        inputs.shopRules = std::move(split.shop);
        inputs.personalRules = std::move(split.personal);
    } else {
        inputs.shopRules = salonRules;
    }
    if (personRead)
        inputs.personalRules = co_await std::move(*personRead);
    inputs.bookedRows = co_await std::move(bookedRead);
    co_return computeFreeSlots(inputs);
}

} // namespace brisq::shared
