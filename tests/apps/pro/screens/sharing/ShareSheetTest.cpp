// The sharing sheet on the real gateway: the count it shows and the images it exports take
// the same person, service and length; a person without service, or whose services cannot be
// read, shares nothing; the pages of a busy day in every format and their PNG files; a day
// without free slots says which day; the preview and the share.
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/sharing/SharePreviewDialog.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "platform/ui/Layer.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "tests/apps/pro/screens/sharing/SharingFixture.h"
#include "tests/support/Async.h"
#include "tests/support/RecordingTransport.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTest>

using namespace brisq;
using namespace brisq::test;

namespace {

using SharingSheet = SharingFixture;

QVariantMap openEveryDay(const QString &open, const QString &close, bool closed = false)
{
    QVariantMap week;
    const QLocale english(QLocale::English);
    for (int day = 1; day <= 7; ++day) {
        week.insert(english.dayName(day).toLower(),
                    QVariantMap{{"open", open}, {"close", close}, {"closed", closed}});
    }
    return week;
}

QCoro::Task<QVariantList> servicesThrough(backend::SupabaseClient *client, QString professionalId)
{
    co_return co_await shared::ServiceCatalogueService(client).servicesOf(std::move(professionalId));
}

int slotsOnCards(const QList<app::ShareCardContent> &cards)
{
    int count = 0;
    for (const app::ShareCardContent &card : cards)
        count += int(card.slotLabels.size());
    return count;
}

} // namespace

// For every choice of person and service, the sheet counts exactly the slots the export puts
// on the images: a staff member's own service keeps its own length, "Tous" is every service.
TEST_F(SharingSheet, CountAndExportTakeTheSameSlots)
{
    const QString awa = addStaff(QStringLiteral("Awa Koné"), QStringLiteral("employee"));
    const QString cut = addService(owner.id, QStringLiteral("Coupe"), 30);
    const QString braids = addService(awa, QStringLiteral("Tresses"), 90);
    const QDate day = salonDay(7);
    // Awa is away in the morning: her slots are not the owner's.
    await(admin->from("unavailabilities")
              .insert(QVariantMap{{"pro_id", awa},
                                  {"type", "punctual"},
                                  {"scope", "personal"},
                                  {"start_date", day.toString(Qt::ISODate)},
                                  {"start_time", "09:00"},
                                  {"end_time", "12:00"}})
              .execute());

    struct Case {
        const char *name;
        QString provider;
        QString service;
        QString servedBy;
        int minutes;
        QString serviceLabel;
    };
    const QList<Case> cases{
        {"OwnerEveryService", {}, {}, owner.id, 30, QStringLiteral("Tous les services")},
        {"OwnerCut", {}, cut, owner.id, 30, QStringLiteral("Coupe")},
        {"AwaEveryService", awa, {}, awa, 30, QStringLiteral("Tous les services")},
        {"AwaOwnService", awa, braids, awa, 90, QStringLiteral("Tresses")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app::AvailabilityShareSheet *sheet = openSheet(ownerContext(day));
        if (!c.provider.isEmpty()) {
            auto *pill = sheet->findChild<app::DuruvavPill *>(QStringLiteral("shareProvider_") +
                                                              c.provider);
            ASSERT_NE(pill, nullptr);
            QTest::mouseClick(pill, Qt::LeftButton);
            ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
        }
        if (!c.service.isEmpty())
            await(sheet->chooseService(c.service));
        ASSERT_TRUE(sheet->slotCount().has_value());
        const int expected = int(await(shared::BookingService::instance().getAvailableSlots(
                                           QDateTime(day, QTime(12, 0)), c.servedBy, owner.id,
                                           c.minutes))
                                     .size());
        EXPECT_GT(expected, 0);
        EXPECT_EQ(*sheet->slotCount(), expected);

        const app::ExportOutcome exported =
            await(app::prepareAvailabilityExport(sheet->context(), sheet->choice()));
        ASSERT_EQ(exported.problem, QString());
        EXPECT_EQ(slotsOnCards(exported.cards), expected);
        EXPECT_EQ(exported.cards.value(0).serviceName, c.serviceLabel);
        if (!c.provider.isEmpty()) {
            EXPECT_EQ(exported.cards.value(0).providerLabel, QStringLiteral("Awa Koné"));
        }
        ui::Layer::of(sheet)->finish();
    }
}

// A service tapped while the chosen person's services are read is the person's only if they
// perform it: the count and the images then take that person's services, never those of the
// person chosen before.
TEST_F(SharingSheet, AServiceTappedWhileThePersonsServicesLoadIsTheirsOrNone)
{
    const QString lina = addStaff(QStringLiteral("Lina Bamba"), QStringLiteral("collaborator"));
    const QString cut = addService(owner.id, QStringLiteral("Coupe"), 30);
    const QString braids = addService(lina, QStringLiteral("Tresses"), 90);
    app::AvailabilityShareSheet *sheet = openSheet(ownerContext(salonDay(7)));

    QCoro::Task<void> choosing = sheet->chooseProvider(lina);
    ASSERT_TRUE(sheet->isLoading()) << "Lina's services are being read";
    await(sheet->chooseService(cut)); // the owner's pill, still shown
    await(std::move(choosing));
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
    const QStringList offered = [&] {
        QStringList ids;
        for (const QVariant &service : sheet->choice().offered)
            ids.append(service.toMap().value("id").toString());
        return ids;
    }();
    EXPECT_EQ(offered, QStringList{braids}) << "a collaborator performs only their own";
    EXPECT_EQ(sheet->choice().serviceId, QString()) << "Lina does not perform the cut";
    EXPECT_EQ(sheet->findChild<app::DuruvavPill *>(QStringLiteral("shareService_") + cut), nullptr);

    // Tapped while hers load, her own service stays chosen.
    QCoro::Task<void> again = sheet->chooseProvider(lina);
    await(sheet->chooseService(braids));
    await(std::move(again));
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
    EXPECT_EQ(sheet->choice().serviceId, braids);
    EXPECT_EQ(shared::shareSlotRequest(sheet->context(), sheet->choice()).slotMinutes, 90);
}

// Slots are shared only for a service the person performs: a person without any service is
// told so and nothing can be shared; an employee without services of their own performs the
// salon's.
TEST_F(SharingSheet, APersonWithoutServiceIsToldSoAndSharesNothing)
{
    struct Case {
        const char *name;
        bool salonHasService;
        QString role; // of the staff member chosen; none: the owner themself
        QString line; // the count line; empty: some free slots
    };
    const QList<Case> cases{
        {"OwnerWithoutService", false, {},
         QStringLiteral("Vous n'avez encore aucun service : aucun créneau ne peut être réservé.")},
        {"CollaboratorWithoutService", true, QStringLiteral("collaborator"),
         QStringLiteral("Lina Bamba n'a encore aucun service : aucun créneau ne peut être réservé.")},
        {"EmployeeWithoutOwnService", true, QStringLiteral("employee"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.salonHasService)
            addService(owner.id, QStringLiteral("Coupe"), 30);
        const QString lina =
            c.role.isEmpty() ? QString() : addStaff(QStringLiteral("Lina Bamba"), c.role);
        app::AvailabilityShareSheet *sheet = openSheet(ownerContext(salonDay(7)));
        if (!lina.isEmpty()) {
            QTest::mouseClick(
                sheet->findChild<app::DuruvavPill *>(QStringLiteral("shareProvider_") + lina),
                Qt::LeftButton);
            ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
        }
        if (c.line.isEmpty()) {
            EXPECT_GT(sheet->slotCount().value_or(0), 0);
            EXPECT_TRUE(sheet->shareButton()->isEnabled());
        } else {
            EXPECT_EQ(sheet->countLine()->text(), c.line);
            EXPECT_FALSE(sheet->slotCount().has_value());
            EXPECT_TRUE(sheet->servicePills().isEmpty()) << "not even \"Tous\"";
            EXPECT_FALSE(sheet->shareButton()->isEnabled());
            EXPECT_FALSE(sheet->previewButton()->isEnabled());
        }
        ui::Layer::of(sheet)->finish();
    }
}

// A staff member's services that cannot be read are never replaced by the salon's: the failure
// shows with its retry and nothing can be shared; the retry reads them and counts their slots.
TEST_F(SharingSheet, AFailedReadOfThePersonsServicesOffersARetryAndNoSlot)
{
    addService(owner.id, QStringLiteral("Coupe"), 30);
    const QString lina = addStaff(QStringLiteral("Lina Bamba"), QStringLiteral("collaborator"));
    const QString braids = addService(lina, QStringLiteral("Tresses"), 90);
    auto transport = std::make_shared<RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(owner, transport);
    app::AvailabilityShareSheet::Readers readers;
    readers.services = [c = client.get()](QString id) { return servicesThrough(c, std::move(id)); };
    app::AvailabilityShareSheet *sheet = openSheet(ownerContext(salonDay(7)), readers);

    transport->offline = true;
    QTest::mouseClick(sheet->findChild<app::DuruvavPill *>(QStringLiteral("shareProvider_") + lina),
                      Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
    EXPECT_TRUE(sheet->servicesFailed());
    EXPECT_TRUE(sheet->servicesError()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->countLine()->isVisibleTo(sheet));
    EXPECT_TRUE(sheet->choice().offered.isEmpty()) << "never the salon's services instead";
    EXPECT_FALSE(sheet->slotCount().has_value());
    EXPECT_FALSE(sheet->shareButton()->isEnabled());
    EXPECT_FALSE(sheet->previewButton()->isEnabled());

    transport->offline = false;
    QTest::mouseClick(sheet->servicesError()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [sheet] { return !sheet->isLoading() && sheet->slotCount().has_value(); }));
    EXPECT_FALSE(sheet->servicesFailed());
    EXPECT_FALSE(sheet->servicesError()->isVisibleTo(sheet));
    ASSERT_EQ(sheet->choice().offered.size(), 1);
    EXPECT_EQ(sheet->choice().offered.first().toMap().value("id").toString(), braids);
    EXPECT_GT(*sheet->slotCount(), 0);
    EXPECT_TRUE(sheet->shareButton()->isEnabled());
    ui::Layer::of(sheet)->finish();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return transport->inFlight() == 0; }));
}

// A day with many free slots in each format: the pages hold the slots in order, at most the
// format's slots per page; each page is a PNG three times the card's size.
TEST_F(SharingSheet, PagesOfABusyDayInEachFormat)
{
    await(admin->from("professionals")
              .update(QVariantMap{{"opening_hours", openEveryDay("06:00", "22:00")}})
              .eq("id", owner.id)
              .execute());
    addService(owner.id, QStringLiteral("Frange"), 15);
    const shared::AvailabilityShareContext context = ownerContext(salonDay(7));
    const QStringList all = [&] {
        QStringList labels;
        for (const shared::AvailableSlot &slot : await(shared::BookingService::instance().getAvailableSlots(
                 QDateTime(context.day, QTime(12, 0)), owner.id, owner.id, 15)))
            labels.append(slot.label);
        return labels;
    }();
    ASSERT_GT(all.size(), 30);

    for (const shared::ShareFormat &format : shared::shareFormats()) {
        SCOPED_TRACE(format.id.toStdString());
        await(admin->from("professionals")
                  .update(QVariantMap{{"default_share_options", QVariantMap{{"format", format.id}}}})
                  .eq("id", owner.id)
                  .execute());
        const app::ExportOutcome exported = await(app::prepareAvailabilityExport(context, {}));
        ASSERT_EQ(exported.problem, QString());
        const int pages = int((all.size() + format.slotsPerPage - 1) / format.slotsPerPage);
        ASSERT_EQ(exported.cards.size(), pages);
        ASSERT_EQ(exported.images.pages.size(), pages);
        QStringList joined;
        for (int i = 0; i < pages; ++i) {
            const app::ShareCardContent &card = exported.cards.at(i);
            EXPECT_LE(card.slotLabels.size(), format.slotsPerPage);
            EXPECT_EQ(card.pageIndex, i);
            EXPECT_EQ(card.pageCount, pages);
            joined.append(card.slotLabels);
            const app::RenderedPage &page = exported.images.pages.at(i);
            EXPECT_EQ(page.image.devicePixelRatio(), 3.0);
            const QImage png = QImage::fromData(page.png, "PNG");
            EXPECT_EQ(png.size(), QSize(3 * format.width, 3 * format.height));
        }
        EXPECT_EQ(joined, all);
        const QList<platform::SharedFile> files = exported.images.files();
        ASSERT_EQ(files.size(), pages);
        EXPECT_EQ(files.first().mimeType, QStringLiteral("image/png"));
    }
}

// A closed day: the sheet and the export name that day (never "today"), and nothing can be
// shared.
TEST_F(SharingSheet, ADayWithoutSlotsSaysWhichDay)
{
    await(admin->from("professionals")
              .update(QVariantMap{{"opening_hours", openEveryDay("09:00", "18:00", true)}})
              .eq("id", owner.id)
              .execute());
    addService(owner.id, QStringLiteral("Coupe"), 30);
    const QDate day = salonDay(9);
    app::AvailabilityShareSheet *sheet = openSheet(ownerContext(day));
    const QString dayLabel = app::share_sheet_text::dayLabel(day);
    EXPECT_TRUE(dayLabel.contains(QString::number(day.day())));
    EXPECT_EQ(sheet->countLine()->text(), QStringLiteral("Aucun créneau disponible le ") + dayLabel);
    EXPECT_FALSE(sheet->shareButton()->isEnabled());
    EXPECT_FALSE(sheet->previewButton()->isEnabled());
    const app::ExportOutcome exported =
        await(app::prepareAvailabilityExport(sheet->context(), sheet->choice()));
    EXPECT_EQ(exported.problem, sheet->countLine()->text());
    EXPECT_TRUE(exported.images.pages.isEmpty());
}

// The preview pages through the images and shares them all, with the line naming the day and
// the provider, and says they were saved; "Partager" from the sheet shares at once and closes
// it.
TEST_F(SharingSheet, PreviewThenShare)
{
    await(admin->from("professionals")
              .update(QVariantMap{{"opening_hours", openEveryDay("08:00", "20:00")},
                                  {"business_name", "Salon Awa"}})
              .eq("id", owner.id)
              .execute());
    addService(owner.id, QStringLiteral("Frange"), 30);
    const QDate day = salonDay(8);
    app::AvailabilityShareSheet *sheet = openSheet(ownerContext(day));
    ASSERT_GT(sheet->slotCount().value_or(0), 15); // more than one tall page
    QTest::mouseClick(sheet->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [this] { return window.findChild<app::SharePreviewDialog *>() != nullptr; }, 30000));
    auto *preview = window.findChild<app::SharePreviewDialog *>();
    EXPECT_TRUE(preview->pageLabel()->isVisibleTo(preview));
    EXPECT_EQ(preview->pageLabel()->text(), QStringLiteral("Page 1/2"));
    EXPECT_FALSE(preview->previousButton()->isEnabled());
    QTest::mouseClick(preview->nextButton(), Qt::LeftButton);
    EXPECT_EQ(preview->pageIndex(), 1);
    EXPECT_FALSE(preview->nextButton()->isEnabled());
    QTest::mouseClick(preview->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return shares->requests.size() == 1; }));
    const QString line = QStringLiteral("Disponibilités du ") +
                         app::share_sheet_text::dayLabel(day) + QStringLiteral(" - Salon Awa");
    EXPECT_EQ(shares->requests.at(0).text, line);
    ASSERT_EQ(shares->requests.at(0).files.size(), 2);
    EXPECT_EQ(shares->requests.at(0).files.at(1).name, "disponibilites-2.png");
    // The saved images are confirmed.
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snackBar().isEmpty(); }));
    EXPECT_EQ(snackBar(), "2 images enregistrées");

    const QPointer<app::AvailabilityShareSheet> shown(sheet);
    QTest::mouseClick(sheet->shareButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return shares->requests.size() == 2; }, 30000));
    EXPECT_EQ(shares->requests.at(1).files.size(), 2);
    // The sheet closed before sharing.
    ui::Layer *layer = shown ? ui::Layer::of(shown) : nullptr;
    EXPECT_TRUE(layer == nullptr || layer->isFinished());
}
