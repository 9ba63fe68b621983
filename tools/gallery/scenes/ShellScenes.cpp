// The start-up screens (loading, error by kind; each language comes from the gallery's
// language) and the notification placeholder.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/main/StartupErrorScreen.h"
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

BRISQ_GALLERY_SCREEN(startupLoading, "startup-loading",
                     [](QWidget *w) { fill(w, new app::SplashBackdrop); });
BRISQ_GALLERY_SCREEN(startupErrorTransient, "startup-error-transient", [](QWidget *w) {
    fill(w, new app::StartupErrorScreen(QStringLiteral("SocketException: Connection refused"), {},
                                        galleryFrench()));
});
BRISQ_GALLERY_SCREEN(startupErrorOther, "startup-error-other", [](QWidget *w) {
    fill(w, new app::StartupErrorScreen(
                QStringLiteral("The local backend program /usr/lib/brisqueval/brisqueval-backend "
                               "does not exist or cannot be run"),
                {}, galleryFrench()));
});
BRISQ_GALLERY_SCREEN(notificationsPlaceholder, "notifications-placeholder",
                     [](QWidget *w) { fill(w, new app::NotificationsScreen); });
