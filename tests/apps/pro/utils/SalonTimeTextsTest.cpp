// Every date and time of a stored moment reads as the salon's, whatever the machine's zone. The
// salon is in Costa Rica; the machine keeps Tokyo's time, 15 hours ahead. A booking at 16:00 UTC
// on 9 January 2030 is 10:00 on Wednesday 9 January at the salon, 01:00 on Thursday 10 January
// on the machine; one at 03:00 UTC on 1 February is still 31 January, in January, at the salon.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/duruvav/GlobalSearchRow.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/AppHarness.h"

#include <QScopeGuard>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace brisq;
using test::AppHarness;

namespace {

const QDateTime kBooking(QDate(2030, 1, 9), QTime(16, 0), Qt::UTC);
const QDateTime kLastEvening(QDate(2030, 2, 1), QTime(3, 0), Qt::UTC);

struct TextCase {
    const char *name;
    std::function<QString()> text;
    const char *salonReads;
};

QString searchRowDate(const QDateTime &start)
{
    shared::GlobalSearchHit hit;
    hit.kind = shared::GlobalSearchKind::Appointment;
    hit.date = start;
    return app::GlobalSearchRow(hit).dateText();
}

const TextCase textCases[] = {
    {"period list line", [] { return app::todaytext::lineDate(kBooking); }, "09 ene 2030 • 10:00"},
    {"deposit's appointment", [] { return app::deposits::momentText(kBooking, " · "); },
     "9 ene · 10:00"},
    {"client's deposit deadline", [] { return app::deposits::clientDeadlineText(kBooking); },
     "El cliente tiene hasta el 9 ene · 10:00"},
    {"campaign sent", [] { return app::relation::historyTime(kBooking); }, "9 ene 2030 10:00"},
    {"new client's first appointment", [] { return app::clients::firstAppointmentText(kBooking); },
     "Primera cita: 09 enero 2030 • 10:00"},
    {"client since", [] { return app::clients::clientSinceText(kLastEvening); },
     "Cliente desde enero 2030"},
    {"last visit", [] { return app::clients::lastVisitText(kLastEvening); },
     "Última visita · 31 ene 2030"},
    {"regular's next visit", [] { return app::segments::regularLine(2, kLastEvening); },
     "cada 2 sem. · vuelve hacia el 31 ene"},
    {"search hit", [] { return searchRowDate(kBooking); }, "9 ene · 10:00"},
    {"any instant's time",
     [] { return app::AppLocalizationsX::formatInstant(kBooking, QStringLiteral("HH:mm")); },
     "10:00"},
};

TEST(SalonTimeTexts, MomentsReadOnTheSalonsClock)
{
    AppHarness::Options options;
    options.marketId = QStringLiteral("cr");
    AppHarness app(options);
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    for (const TextCase &c : textCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.salonReads));
    }
}

// "Now" on the salon's clock: 23:30 on 9 January in Costa Rica while Tokyo is already on the
// 10th, by the application's clock.
TEST(SalonTimeTexts, NowIsTheSalonsWallClock)
{
    AppHarness::Options options;
    options.marketId = QStringLiteral("cr");
    AppHarness app(options);
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    backend::testkit::ManualClock clock(QDateTime(QDate(2030, 1, 10), QTime(5, 30), Qt::UTC));
    backend::Clock::setInstance(&clock);
    const auto restoreClock = qScopeGuard([] { backend::Clock::setInstance(nullptr); });
    const QDateTime now = app::salonNow();
    EXPECT_EQ(now.date(), QDate(2030, 1, 9));
    EXPECT_EQ(now.time(), QTime(23, 30));
    EXPECT_EQ(now.toUTC(), clock.now());
    EXPECT_EQ(app::salonTime(kBooking).time(), QTime(10, 0));
    EXPECT_FALSE(app::salonTime(QDateTime()).isValid());
}

} // namespace
