/*
 * Opens the pending-deposits screen on the nearest navigator, if there is one.
 */
#include "apps/pro/screens/deposits/OpenDeposits.h"

#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"
#include "platform/ui/Navigator.h"

namespace brisq::app::deposits {

void openPendingPrepayments(const QWidget *from)
{
    ui::Navigator *navigator = ui::Navigator::of(from);
    if (!navigator)
        return;
    // The page's result task is kept only so it can be discarded; nothing waits for the screen to
    // close.
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        navigator->pushPage(new PendingPrepaymentsScreen);
}

} // namespace brisq::app::deposits
