/*
 * Declares the sign-up, onboarding and market-choice messages on MessageScope, inherited virtually
 * so several scopes can share one base.
 */
#pragma once

#include "apps/pro/l10n/MessageScope.h"

namespace brisq::app {

// Sign-up, onboarding and market choice.
class AccountMessages : public virtual MessageScope {
public:
    QString onboardingWelcomeWithName(const QString &name) const;
    QString marketDetectedBody(const QString &marketName) const;
    QString marketContinueWith(const QString &marketName) const;
    QString signupConfirmEmailBody(const QString &email) const;
};

} // namespace brisq::app
