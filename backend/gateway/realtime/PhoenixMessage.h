#pragma once

#include "backend/common/Expected.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace brisq::server::realtime {

// How messages are written on a connection: serializer v1 ("vsn=1.0.0") an object with
// `topic`, `event`, `payload`, `ref` and, from clients, `join_ref`; serializer v2
// ("vsn=2.0.0", the clients' default) the array `[join_ref, ref, topic, event, payload]`.
enum class Framing { Object, Array };

// One Phoenix channels message. Refs are opaque (texts from the usual clients); null where the
// server speaks on its own.
struct PhoenixMessage {
    QString topic;
    QString event;
    QJsonObject payload;
    QJsonValue ref = QJsonValue::Null;
    QJsonValue joinRef = QJsonValue::Null;

    QByteArray toJson(Framing framing = Framing::Object) const;
};

// Why a text is not a message; the topic and ref are kept when they could be read, so the
// answer can reach the sender.
struct MalformedMessage {
    QString reason;
    QString topic;
    QJsonValue ref = QJsonValue::Null;
};

Expected<PhoenixMessage, MalformedMessage> parseMessage(const QByteArray &text,
                                                        Framing framing = Framing::Object);

// A message written as v1 (toJson()) written again as `framing` asks.
QByteArray reframed(const QByteArray &objectText, Framing framing);

// The reply to `request` (its topic, ref and join_ref): {status, response}.
PhoenixMessage reply(const PhoenixMessage &request, const QString &status,
                     const QJsonObject &response = {});
PhoenixMessage errorReply(const PhoenixMessage &request, const QString &reason);

// A reply to the push `ref` on `topic`: {status, response}.
PhoenixMessage reply(const QString &topic, const QJsonValue &ref, const QString &status,
                     const QJsonObject &response = {});
PhoenixMessage errorReply(const QString &topic, const QJsonValue &ref, const QString &reason);

// A text as a JSON string value, quotes included.
QByteArray jsonString(const QString &text);

inline const QString kPhoenixTopic = QStringLiteral("phoenix");
inline const QString kChannelPrefix = QStringLiteral("realtime:");

} // namespace brisq::server::realtime
