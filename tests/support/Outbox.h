#pragma once

#include "tests/support/GatewayProcess.h"

#include <QStringList>
#include <QUrl>

namespace brisq::test {

// The e-mails the gateway program has written so far, oldest first, as text.
QStringList outboxMails(const GatewayProcess &gateway);
// The first link of the newest e-mail; empty when none was written.
QUrl lastMailLink(const GatewayProcess &gateway);

} // namespace brisq::test
