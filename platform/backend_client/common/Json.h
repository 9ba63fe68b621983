#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace brisq::backend::json {

// Parses a reply body. Throws ProtocolError naming `what` when the body is not JSON.
// An empty body is a null QVariant.
QVariant parse(const QByteArray &body, const QString &what);
// The same, for a body that must be a JSON object.
QVariantMap parseObject(const QByteArray &body, const QString &what);

QByteArray serialize(const QVariant &value);

} // namespace brisq::backend::json
