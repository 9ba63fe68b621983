// The start-up screens (loading, error by kind; each language comes from the gallery's
// language) and the signed-in and notification placeholders.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/main/StartupErrorScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;

namespace {

void fill(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

bool galleryFrench()
{
    return app::AppLanguage::instance()->l10n().isFrench();
}

} // namespace

BRISQ_GALLERY_SCENE(startupLoading, "startup-loading", 1280, 800,
                    [](QWidget *w) { fill(w, new app::SplashBackdrop); });
BRISQ_GALLERY_SCENE(startupErrorTransient, "startup-error-transient", 1280, 800, [](QWidget *w) {
    fill(w, new app::StartupErrorScreen(QStringLiteral("SocketException: Connection refused"), {},
                                        galleryFrench()));
});
BRISQ_GALLERY_SCENE(startupErrorOther, "startup-error-other", 1280, 800, [](QWidget *w) {
    fill(w, new app::StartupErrorScreen(
                QStringLiteral("The local backend program /usr/lib/brisqueval/brisqueval-backend "
                               "does not exist or cannot be run"),
                {}, galleryFrench()));
});
BRISQ_GALLERY_SCENE(homePlaceholder, "home-placeholder", 1280, 800,
                    [](QWidget *w) { fill(w, new app::BottomNavScreen); });
BRISQ_GALLERY_SCENE(notificationsPlaceholder, "notifications-placeholder", 1280, 800,
                    [](QWidget *w) { fill(w, new app::NotificationsScreen); });
