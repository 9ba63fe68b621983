// The introduction: the welcome (with and without the professional's names), a feature page
// and the closing page.
#include "apps/pro/onboarding/OnboardingPager.h"
#include "apps/pro/onboarding/OnboardingPages.h"
#include "apps/pro/onboarding/OnboardingScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;

namespace {

app::OnboardingScreen *onboardingOn(QWidget *window, int page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new app::OnboardingScreen;
    layout->addWidget(screen);
    if (auto *pager = screen->findChild<app::OnboardingPager *>())
        pager->setCurrentIndex(page);
    return screen;
}

void welcomeNamed(QWidget *window)
{
    app::OnboardingScreen *screen = onboardingOn(window, 0);
    if (auto *welcome = screen->findChild<app::OnboardingWelcomePage *>())
        welcome->setNames(QStringLiteral("Awa"), QStringLiteral("Salon Awa"));
}

} // namespace

BRISQ_GALLERY_SCREEN(onboardingWelcome, "onboarding-0-welcome",
                     [](QWidget *w) { onboardingOn(w, 0); });
BRISQ_GALLERY_SCREEN(onboardingWelcomeNamed, "onboarding-0-welcome-named", welcomeNamed);
BRISQ_GALLERY_SCREEN(onboardingFeature, "onboarding-1-services",
                     [](QWidget *w) { onboardingOn(w, 1); });
BRISQ_GALLERY_SCREEN(onboardingLast, "onboarding-6-ready", [](QWidget *w) { onboardingOn(w, 6); });
