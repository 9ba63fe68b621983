#include "tests/support/LinkBrowser.h"

namespace brisq::test {

namespace {

// As a browser encodes a form field: spaces as "+", the rest percent-encoded.
QByteArray formValue(const QString &value)
{
    return QUrl::toPercentEncoding(value, " ").replace(' ', '+');
}

} // namespace

HttpAnswer openInBrowser(const QUrl &link)
{
    return httpCall("GET", link,
                    {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}});
}

HttpAnswer submitPasswordForm(const QUrl &link, const QString &password,
                              const QString &confirmation)
{
    return httpCall("POST", link, {{"Content-Type", "application/x-www-form-urlencoded"}},
                    "password=" + formValue(password) +
                        "&confirmation=" + formValue(confirmation));
}

} // namespace brisq::test
