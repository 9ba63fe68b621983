#include "apps/pro/screens/loyalty/LoyaltyLinks.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/home/ComingPage.h"
#include "apps/pro/screens/loyalty/LoyaltyTexts.h"
#include "platform/ui/Navigator.h"

#include <QPointer>

namespace brisq::app::loyalty {

namespace {

QCoro::Task<void> pushAndWait(QWidget *context, QWidget *page)
{
    ui::Navigator *navigator = ui::Navigator::of(context);
    if (!navigator) {
        delete page;
        co_return;
    }
    co_await navigator->pushPage(page);
}

// LINK: the loyalty settings, relation and client points screens are being built alongside
// this one; until each lands its entry opens the workspace's "coming" page.
QWidget *comingPage(QString (*title)())
{
    return new ComingPage([title] { return title(); });
}

} // namespace

QCoro::Task<void> openLoyaltySettings(QWidget *context)
{
    co_await pushAndWait(context, comingPage(&loyaltytext::settings));
}

QCoro::Task<void> openRelation(QWidget *context)
{
    co_await pushAndWait(context, comingPage(&loyaltytext::communicate));
}

QCoro::Task<void> openClientPoints(QWidget *context, QString proId)
{
    static_cast<void>(proId); // the points screen takes the salon's owner id
    co_await pushAndWait(context, comingPage(&loyaltytext::clientPoints));
}

QWidget *clientSegmentsBlock(const QString &proId, const shared::DateTimeRange &range)
{
    // LINK: the client segments block is being built alongside this screen.
    static_cast<void>(proId);
    static_cast<void>(range);
    return nullptr;
}

} // namespace brisq::app::loyalty
