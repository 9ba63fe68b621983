#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/auth/MailedLinks.h"
#include "backend/gateway/server/HttpReply.h"

#include <optional>

namespace brisq::server::auth {

// A mailed link opened in a browser, when no allowed redirect takes it to the product's site
// (the hosted path): the gateway's own small pages finish the flow, in the mail's language.
//
// - Recovery and invitation: opening the link shows a form and uses nothing, so a link that
//   a mail scanner fetched still works. The form posts the new password to the link's own
//   address; a valid password uses the token and sets the password in one statement (an
//   invitation also confirms the address), and the page says to sign in in the program.
// - Confirmation: opening the link confirms the address, as the link always did, and says so.
// - A used, expired or malformed link gets a page saying so.
//
// No page holds a token or a session, and nothing is logged about the link but database
// failures. `language` is the link's own (`lang`); without one, the account's market's when
// the token is known, else Spanish.
HttpReply openLinkPage(DbConnection &db, const QString &type, const QString &token,
                       std::optional<MailLanguage> language);
// The form's POST: `form` is its application/x-www-form-urlencoded body.
HttpReply submitLinkPage(DbConnection &db, const QString &type, const QString &token,
                         std::optional<MailLanguage> language, const QByteArray &form);

} // namespace brisq::server::auth
