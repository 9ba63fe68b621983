/*
 * Validates the JSON line a locally started backend prints once ready. parseReadyLine checks its
 * "url" with isLoopbackHttpUrl and its "anon_key" with isPlausibleAnonKey, and stops at the first
 * rule broken with a short reason in *error. On success it returns the address without its path,
 * plus the key.
 */
#include "platform/local_backend/ReadyLine.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::platform {

bool isLoopbackHttpUrl(const QUrl &url)
{
    // port() is -1 when the URL names none, so an explicit port is required.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.port() <= 0 ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return false;
    const QString host = url.host();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isPlausibleAnonKey(const QString &key)
{
    if (key.isEmpty() || key.size() > 4096)
        return false;
    for (const QChar c : key) {
        // Rejects space and control characters (up to 0x20), DEL and every non-ASCII character.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

std::optional<backend::ProjectConfig> parseReadyLine(const QByteArray &line, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &parseError);
    // *error is written on every failure path, so callers must pass a non-null pointer.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QStringLiteral("its first line is not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue url = object.value(QLatin1String("url"));
    const QJsonValue key = object.value(QLatin1String("anon_key"));
    if (!url.isString() || !key.isString()) {
        *error = QStringLiteral("its first line lacks \"url\" or \"anon_key\"");
        return std::nullopt;
    }
    const QUrl address(url.toString(), QUrl::StrictMode);
    if (!isLoopbackHttpUrl(address)) {
        *error = QStringLiteral("its address %1 is not a plain http address on this machine")
                     .arg(url.toString().left(200));
        return std::nullopt;
    }
    if (!isPlausibleAnonKey(key.toString())) {
        *error = QStringLiteral("its anonymous key is empty or malformed");
        return std::nullopt;
    }
    QUrl base = address;
    base.setPath(QString());
    return backend::ProjectConfig{base, key.toString()};
}

} // namespace brisq::platform
