/*
 * Builds the HTML pages that a mailed link opens. htmlEscaped makes plain text fit for markup,
 * paragraph and passwordField build fragments, and page wraps finished content in a full document
 * with the one stylesheet and the response headers. passwordFormPage and messagePage put fragments
 * together from LinkPageTexts and hand them to page. The content-security policy admits the inline
 * style only through its SHA-256 hash, so kStyle and contentSecurityPolicy must always hash the
 * same bytes.
 */
#include "backend/gateway/auth/LinkPages.h"

#include <QCryptographicHash>

namespace brisq::server::auth {

namespace {

// The page's only style, allowed by its hash: the policy allows no other inline content.
const QString kStyle = QStringLiteral(
    "body{margin:0;font-family:system-ui,-apple-system,'Segoe UI',sans-serif;background:#f4f1ea;"
    "color:#1b1917}"
    "main{max-width:26rem;margin:8vh auto;padding:2rem;background:#fff;border-radius:12px;"
    "box-shadow:0 2px 12px rgba(0,0,0,.08)}"
    "h1{font-size:1.4rem;margin:0 0 1rem}"
    "label{display:block;font-size:.9rem;font-weight:600;margin:1rem 0 .3rem}"
    "input{box-sizing:border-box;width:100%;padding:.6rem;font-size:1rem;border:1px solid #c9c2b6;"
    "border-radius:6px}"
    "input[readonly]{background:#f4f1ea}"
    ".hint{font-size:.85rem;color:#6b655c;margin:.4rem 0 0}"
    ".error{color:#b3261e;font-weight:600}"
    "button{margin-top:1.5rem;width:100%;padding:.75rem;font-size:1rem;font-weight:600;"
    "color:#fff;background:#2f5d50;border:0;border-radius:6px;cursor:pointer}");

// The hash is taken from the same kStyle that page inlines, so editing the style keeps the policy
// in step. The policy also forbids scripts and every other source, lets forms post only to the
// same origin and refuses any framing.
QByteArray contentSecurityPolicy()
{
    // A function-local static, so the policy is computed once, on the first call, and C++ makes
    // that first initialisation thread-safe.
    static const QByteArray policy =
        "default-src 'none'; style-src 'sha256-" +
        QCryptographicHash::hash(kStyle.toUtf8(), QCryptographicHash::Sha256).toBase64() +
        "'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
    return policy;
}

// `content` must already be HTML because it goes in as is, while language and title are escaped
// here. kStyle is inserted unescaped so its bytes match the hash. The title fills both %2 places,
// the tab's title and the heading.
HttpReply page(int status, const QString &language, const QString &title, const QString &content)
{
    HttpReply reply;
    reply.status = status;
    reply.body = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                "<meta name=\"viewport\" content=\"width=device-width, "
                                "initial-scale=1\">\n<meta name=\"referrer\" content=\"no-referrer\">\n"
                                "<title>%2 · Brisqueval Pro</title>\n<style>%3</style>\n</head>\n"
                                "<body>\n<main>\n<h1>%2</h1>\n%4</main>\n</body>\n</html>\n")
                     .arg(htmlEscaped(language), htmlEscaped(title), kStyle, content)
                     .toUtf8();
    reply.withHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"))
        .withHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"))
        .withHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"))
        .withHeader(QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer"))
        .withHeader(QByteArrayLiteral("Content-Security-Policy"), contentSecurityPolicy())
        .withHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"))
        .withHeader(QByteArrayLiteral("X-Frame-Options"), QByteArrayLiteral("DENY"));
    return reply;
}

// The class name is inserted without escaping, so it must be a literal such as "hint"; only the
// text is escaped.
QString paragraph(const QString &text, const char *className = nullptr)
{
    const QString attribute = className ? QStringLiteral(" class=\"%1\"").arg(QLatin1String(className))
                                        : QString();
    return QStringLiteral("<p%1>%2</p>\n").arg(attribute, htmlEscaped(text));
}

// `name` serves as the id, the posted field name and the label's target, unescaped, so it must be
// a literal. minlength 6 repeats kMinPasswordLength, and the two must change together.
QString passwordField(const char *name, const QString &label)
{
    return QStringLiteral("<label for=\"%1\">%2</label>\n<input id=\"%1\" name=\"%1\" "
                          "type=\"password\" autocomplete=\"new-password\" minlength=\"6\" "
                          "required>\n")
        .arg(QLatin1String(name), htmlEscaped(label));
}

} // namespace

// Escapes the five characters that can end text or a quoted attribute value; every other
// character, non-ASCII included, passes through. For example a<"b' becomes a&lt;&quot;b&#39;.
QString htmlEscaped(const QString &text)
{
    QString escaped;
    // The output is never shorter than the input: each escape only adds characters.
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The form's parts in order are the intro, the read-only address, two password fields, the hint,
// an optional error and the button.
HttpReply passwordFormPage(int status, const LinkPageTexts &texts, const QString &title,
                           const QString &address, const QString &error)
{
    // The address is filled in before escaping, so paragraph escapes the whole sentence, address
    // included, exactly once.
    QString content = paragraph(texts.formIntro.arg(address));
    // No action: the form goes back to the link's own address, which holds the token.
    content += QStringLiteral("<form method=\"post\">\n<label for=\"address\">%1</label>\n"
                              "<input id=\"address\" type=\"email\" autocomplete=\"username\" "
                              "value=\"%2\" readonly>\n")
                   .arg(htmlEscaped(texts.addressLabel), htmlEscaped(address));
    // The names "password" and "confirmation" become the keys of the posted form.
    content += passwordField("password", texts.passwordLabel);
    content += passwordField("confirmation", texts.confirmationLabel);
    content += paragraph(texts.passwordHint, "hint");
    // An empty error adds nothing. role="alert" makes assistive tools announce the message when
    // the page reloads with it.
    if (!error.isEmpty())
        content += QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>\n").arg(htmlEscaped(error));
    content += QStringLiteral("<button type=\"submit\">%1</button>\n</form>\n")
                   .arg(htmlEscaped(texts.submit));
    return page(status, texts.language, title, content);
}

// `body` is plain text; paragraph escapes it, and page escapes the title.
HttpReply messagePage(int status, const LinkPageTexts &texts, const QString &title,
                      const QString &body)
{
    return page(status, texts.language, title, paragraph(body));
}

} // namespace brisq::server::auth
