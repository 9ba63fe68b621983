// The client segments: the page on the clients to relaunch (reactivation on, with an offer
// running and one spent; reactivation off, with the banner), the block's best and regular
// tabs and its failure; and the return-offer settings page, for the owner and for staff.
#include "apps/pro/screens/segments/ClientSegmentsScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/segments/ReactivationSettingsScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;
using brisq::app::segments::ClientSegmentsArgs;
using brisq::app::segments::ClientSegmentsScreen;
using brisq::app::segments::ClientSegmentsWidget;
using brisq::app::segments::ReactivationSettingsScreen;

namespace {

const QString kOwner = QStringLiteral("owner-1");

SegmentClient row(const QString &id, const QString &name, int count, double ltv,
                  std::optional<double> cadence, std::optional<double> since,
                  RelanceState state = RelanceState::Available)
{
    SegmentClient c;
    c.id = id;
    c.name = name;
    c.count = count;
    c.ltv = ltv;
    c.cadenceDays = cadence;
    c.daysSince = since;
    if (since)
        c.lastBooking = QDateTime::currentDateTime().addDays(-int(*since));
    if (cadence && since)
        c.nextExpected = c.lastBooking->addDays(int(*cadence));
    c.relanceState = state;
    return c;
}

ClientSegments sample()
{
    ClientSegments s;
    s.best = {row("c9", "Camille Rojas", 4, 264000, 7, 3), row("c1", "Lina Vargas Quesada", 3, 186000, 10, 6),
              row("c2", "Aïcha Diallo", 2, 112500, 14, 12), row("c6", "Sofía Jiménez Araya", 1, 18000, {}, 20)};
    s.regulars = {row("c9", "Camille Rojas", 22, 264000, 7.2, 3), row("c1", "Lina Vargas Quesada", 14, 186000, 13.5, 6),
                  row("c2", "Aïcha Diallo", 9, 112500, 28, 12)};
    s.atRisk = {row("c3", "Hélène Núñez", 3, 27000, 30, 130), row("c5", "Inès Touré", 6, 54000, 21, 95, RelanceState::Active),
                row("c10", "Noa Brenes", 4, 36000, 45, 140, RelanceState::Spent), row("c7", "", 2, 5000, {}, {})};
    s.atRisk.last().lastBooking = QDateTime::currentDateTime().addDays(-120);
    return s;
}

void fill(QWidget *window, QWidget *content)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

void segmentsPage(QWidget *window, bool reactivationOn)
{
    auto *screen = new ClientSegmentsScreen(kOwner);
    screen->block()->present(sample(), reactivationOn, true);
    fill(window, screen);
}

void block(QWidget *window, int tab)
{
    const QDateTime now = QDateTime::currentDateTime();
    auto *widget = new ClientSegmentsWidget(ClientSegmentsArgs{kOwner, QString(), {now.addDays(-30), now}, 0, tab});
    widget->present(sample(), true);
    fill(window, widget);
}

void settingsPage(QWidget *window, bool mayEdit)
{
    auto *screen = new ReactivationSettingsScreen(kOwner);
    screen->present(ReactivationSettings{}.copyWith({.active = true,
                                                     .rewardType = ReactivationReward::Amount,
                                                     .rewardValue = 5000,
                                                     .message = QStringLiteral("On serait ravis de vous revoir")}),
                    mayEdit);
    fill(window, screen);
}

} // namespace

BRISQ_GALLERY_SCREEN(clientSegments, "client-segments", [](QWidget *w) { segmentsPage(w, true); });
BRISQ_GALLERY_SCREEN(clientSegmentsOff, "client-segments-reactivation-off",
                     [](QWidget *w) { segmentsPage(w, false); });
BRISQ_GALLERY_SCENE(clientSegmentsBest, "client-segments-best", 640, 380, [](QWidget *w) { block(w, 0); });
BRISQ_GALLERY_SCENE(clientSegmentsRegulars, "client-segments-regulars", 640, 380,
                    [](QWidget *w) { block(w, 1); });
BRISQ_GALLERY_SCENE(clientSegmentsFailure, "client-segments-failure", 640, 380, [](QWidget *w) {
    const QDateTime now = QDateTime::currentDateTime();
    auto *widget = new ClientSegmentsWidget(ClientSegmentsArgs{kOwner, QString(), {now.addDays(-30), now}, 0, 0});
    widget->presentFailure();
    fill(w, widget);
});
BRISQ_GALLERY_SCREEN(reactivationSettings, "reactivation-settings", [](QWidget *w) { settingsPage(w, true); });
BRISQ_GALLERY_SCREEN(reactivationSettingsStaff, "reactivation-settings-staff",
                     [](QWidget *w) { settingsPage(w, false); });
