#pragma once

#include "backend/gateway/auth/LinkPageTexts.h"
#include "backend/gateway/server/HttpReply.h"

#include <QString>

namespace brisq::server::auth {

// The pages a mailed link opens in a browser (see LinkPageFlow). Every value is escaped
// before it is put in HTML; the headers keep the page out of caches, out of referrers and out
// of other sites' frames, and allow no script and no resource from anywhere.

// Text for HTML content and double- or single-quoted attribute values.
QString htmlEscaped(const QString &text);

// The form that sets a password. It posts to the page's own address, so the link's token is
// not written into the page. `title` and `address` are plain text; `error` (plain text, or
// empty) is shown above the button.
HttpReply passwordFormPage(int status, const LinkPageTexts &texts, const QString &title,
                           const QString &address, const QString &error);
// A page with a title and one paragraph (done, expired, failure).
HttpReply messagePage(int status, const LinkPageTexts &texts, const QString &title,
                      const QString &body);

} // namespace brisq::server::auth
