#pragma once

#include <QString>

namespace brisq::server::auth {

// A mail of the sign-in service, in the language of the account's market: French for
// Côte d'Ivoire ("ci"), Spanish otherwise (Costa Rica, the default market).
struct AccountMail {
    QString subject;
    QString body;
};

AccountMail confirmationMail(const QString &market, const QString &link);
AccountMail recoveryMail(const QString &market, const QString &link);
// A staff member's invitation to the salon `salonName` (one line; a default when empty).
AccountMail invitationMail(const QString &market, const QString &firstName,
                           const QString &salonName, const QString &link);

// The market of an account, as SQL over `auth.users u`: its salon member's or client's row,
// else the market of its sign-up metadata.
extern const char *const kAccountMarketSql;

} // namespace brisq::server::auth
