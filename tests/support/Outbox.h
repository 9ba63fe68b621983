#pragma once

#include "tests/support/GatewayProcess.h"

#include <QStringList>
#include <QUrl>

namespace brisq::test {

// The e-mails the gateway program has written so far, oldest first, as text.
QStringList outboxMails(const GatewayProcess &gateway);
// The first link of the newest e-mail; empty when none was written.
QUrl lastMailLink(const GatewayProcess &gateway);
// Accepts the invitation of the newest e-mail as its invitee does: the link signs them in,
// then they choose the password given (fails the test when either step is refused).
void acceptLastInvitation(const GatewayProcess &gateway, const QString &password);

} // namespace brisq::test
