#include "platform/backend_client/common/ErrorReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::backend {

namespace {
QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    if (v.isObject() || v.isArray())
        return QString::fromUtf8(v.isObject()
                                     ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

QString firstText(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const QString t = textOf(o.value(QLatin1String(k)));
        if (!t.isEmpty())
            return t;
    }
    return {};
}
} // namespace

QString httpReasonPhrase(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 406:
        return QStringLiteral("Not Acceptable");
    case 409:
        return QStringLiteral("Conflict");
    case 413:
        return QStringLiteral("Payload Too Large");
    case 422:
        return QStringLiteral("Unprocessable Entity");
    case 429:
        return QStringLiteral("Too Many Requests");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    case 504:
        return QStringLiteral("Gateway Timeout");
    default:
        return {};
    }
}

ErrorReply ErrorReply::from(const HttpResponse &response)
{
    ErrorReply e;
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error == QJsonParseError::NoError && doc.isObject()) {
        const QJsonObject o = doc.object();
        e.message = firstText(o, {"message", "msg", "error_description", "error"});
        // GoTrue puts the numeric status in "code" and its own code in "error_code".
        e.code = firstText(o, {"error_code"});
        if (e.code.isEmpty() && o.value(QLatin1String("code")).isString())
            e.code = o.value(QLatin1String("code")).toString();
        if (e.code.isEmpty() && o.contains(QLatin1String("error_description")))
            e.code = textOf(o.value(QLatin1String("error")));
        e.details = firstText(o, {"details"});
        e.hint = firstText(o, {"hint"});
    } else {
        e.details = QString::fromUtf8(response.body.left(500)).trimmed();
    }
    if (e.message.isEmpty()) {
        const QString phrase = httpReasonPhrase(response.status);
        e.message = QStringLiteral("HTTP %1").arg(response.status) +
                    (phrase.isEmpty() ? QString() : QLatin1Char(' ') + phrase);
    }
    return e;
}

} // namespace brisq::backend
