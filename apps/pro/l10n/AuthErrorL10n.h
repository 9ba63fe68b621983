#pragma once

#include "apps/pro/l10n/AppLocalizations.h"

namespace brisq::app {

// The texts of the authentication error codes ("invalid_credentials", "rate_limit"...) in the
// catalogue's language; any unknown code gets the generic text.
class AuthErrorL10n {
public:
    static QString authError(const AppLocalizations &l10n, const QString &code);
};

} // namespace brisq::app
