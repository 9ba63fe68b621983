// The splash backdrop at chosen instants of its intro, and with the retry view at its foot.
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "apps/pro/screens/splash/SplashRetryView.h"
#include "platform/ui/AnimationClock.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;

namespace {

app::SplashBackdrop *backdropAt(QWidget *window, qint64 introMs)
{
    auto *backdrop = new app::SplashBackdrop;
    backdrop->setIntroStart(ui::AnimationClock::instance()->now() - introMs);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(backdrop);
    return backdrop;
}

} // namespace

BRISQ_GALLERY_SCENE(splash_start, "splash-intro-0250ms", 1280, 800,
                    [](QWidget *w) { backdropAt(w, 250); });
BRISQ_GALLERY_SCENE(splash_mid, "splash-intro-0700ms", 1280, 800,
                    [](QWidget *w) { backdropAt(w, 700); });
BRISQ_GALLERY_SCREEN(splash_end, "splash-intro-end", [](QWidget *w) { backdropAt(w, 30000); });
BRISQ_GALLERY_SCREEN(splash_retry, "splash-retry", [](QWidget *w) {
    backdropAt(w, 30000)->setBottomWidget(new app::SplashRetryView);
});
