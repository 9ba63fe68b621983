// The guided tours' coach marks: a spotlighted step with its anchored card, and the centred
// card of a step without a target.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/FirstRunTourSteps.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/OverlayHost.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

using namespace brisq;
using namespace brisq::app;

namespace {

// The bell has to be attached as the TodayNotifBell anchor before showStep, so the step can locate
// its target. The overlay is then handed to the window's OverlayHost.
void showTodayStep(QWidget *w, int step, QWidget *bell)
{
    const QList<CoachMarkStep> steps =
        FirstRunTourSteps::forSection(0, QStringLiteral("Awa"), {}, true);
    auto *overlay = new CoachMarkOverlay(w);
    OnboardingAnchors::attach(OnboardingAnchor::TodayNotifBell, bell);
    overlay->showStep(steps, step);
    ui::OverlayHost::of(w)->open(overlay);
}

QWidget *bellButton(QWidget *w)
{
    auto *bell = new DuruvavButton(st::iconButton, KitIcon::Bell, {}, w);
    // The bell sits 80 px from the right edge and 36 px down, using the width the window has when
    // the scene builds (900 here).
    bell->move(w->width() - 80, 36);
    bell->show();
    return bell;
}

void spotlight(QWidget *w)
{
    gallery::backdropPage(w);
    // Step 1 spotlights the bell, while step 0 shows the centred card even though the bell is also
    // attached.
    showTodayStep(w, 1, bellButton(w));
}

void centredCard(QWidget *w)
{
    gallery::backdropPage(w);
    showTodayStep(w, 0, bellButton(w));
}

} // namespace

BRISQ_GALLERY_SCENE(tourSpotlight, "tour-spotlight", 900, 600, spotlight);
BRISQ_GALLERY_SCENE(tourCentredCard, "tour-centred-card", 900, 600, centredCard);
