#pragma once

#include "backend/common/Expected.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace brisq::server::realtime {

// One Phoenix channels message, JSON serializer v1 ("vsn=1.0.0"): an object with `topic`,
// `event`, `payload`, `ref` and, from clients, `join_ref`. Refs are opaque (texts from the
// usual clients); null where the server speaks on its own.
struct PhoenixMessage {
    QString topic;
    QString event;
    QJsonObject payload;
    QJsonValue ref = QJsonValue::Null;
    QJsonValue joinRef = QJsonValue::Null;

    QByteArray toJson() const;
};

// Why a text is not a message; the topic and ref are kept when they could be read, so the
// answer can reach the sender.
struct MalformedMessage {
    QString reason;
    QString topic;
    QJsonValue ref = QJsonValue::Null;
};

Expected<PhoenixMessage, MalformedMessage> parseMessage(const QByteArray &text);

// A reply to the push `ref` on `topic`: {status, response}.
PhoenixMessage reply(const QString &topic, const QJsonValue &ref, const QString &status,
                     const QJsonObject &response = {});
PhoenixMessage errorReply(const QString &topic, const QJsonValue &ref, const QString &reason);

// A text as a JSON string value, quotes included.
QByteArray jsonString(const QString &text);

inline const QString kPhoenixTopic = QStringLiteral("phoenix");
inline const QString kChannelPrefix = QStringLiteral("realtime:");

} // namespace brisq::server::realtime
