#include "apps/pro/onboarding/OnboardingScreen.h"

namespace brisq::app {

OnboardingScreen::OnboardingScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OnboardingScreen"));
}

} // namespace brisq::app
