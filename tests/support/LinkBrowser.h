#pragma once

#include "tests/support/HttpCall.h"

#include <QString>
#include <QUrl>

namespace brisq::test {

// A mailed link as a browser follows it: the page asked for as HTML, and its form posted
// back to the page's own address (application/x-www-form-urlencoded).
HttpAnswer openInBrowser(const QUrl &link);
HttpAnswer submitPasswordForm(const QUrl &link, const QString &password,
                              const QString &confirmation);

} // namespace brisq::test
