/*
 * Reads and writes Phoenix channel messages in both framings. parseMessage maps an array message
 * onto the same named fields as an object message, so one set of checks covers both. Before it
 * fails, it fills a MalformedMessage with whatever topic and ref it could read. toJson writes
 * either form, and reframed converts text already written as an object into the connection's
 * framing. The reply helpers build phx_reply messages whose payload is a status plus a response.
 */
#include "backend/gateway/realtime/PhoenixMessage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::server::realtime {

namespace {

bool isRef(const QJsonValue &value)
{
    // Undefined counts as a ref because a missing ref or join_ref is allowed and later stored as
    // null.
    return value.isNull() || value.isUndefined() || value.isString() || value.isDouble();
}

} // namespace

QByteArray PhoenixMessage::toJson(Framing framing) const
{
    // The array form carries join_ref first; the object form written below has no join_ref key.
    if (framing == Framing::Array)
        return QJsonDocument(QJsonArray{joinRef, ref, topic, event, payload})
            .toJson(QJsonDocument::Compact);
    const QJsonObject object{{QStringLiteral("topic"), topic},
                             {QStringLiteral("event"), event},
                             {QStringLiteral("payload"), payload},
                             {QStringLiteral("ref"), ref}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray jsonString(const QString &text)
{
    // The text is written inside a one-element array and the brackets are cut off: for the text
    // a"b the array prints as ["a\"b"], and the slice keeps "a\"b", quotes and escapes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray reframed(const QByteArray &objectText, Framing framing)
{
    if (framing == Framing::Object)
        return objectText;
    // The object text is parsed back and written in the other form; join_ref stays null, since the
    // object form never wrote one.
    const QJsonObject object = QJsonDocument::fromJson(objectText).object();
    PhoenixMessage message;
    message.topic = object.value(QLatin1String("topic")).toString();
    message.event = object.value(QLatin1String("event")).toString();
    message.payload = object.value(QLatin1String("payload")).toObject();
    message.ref = object.value(QLatin1String("ref"));
    return message.toJson(framing);
}

Expected<PhoenixMessage, MalformedMessage> parseMessage(const QByteArray &text, Framing framing)
{
    MalformedMessage malformed;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    QJsonObject object;
    if (framing == Framing::Array) {
        // array() on a document that is not an array gives an empty array, so the size check fails
        // for it as well.
        const QJsonArray array = document.array();
        if (error.error != QJsonParseError::NoError || !document.isArray() || array.size() != 5) {
            malformed.reason = QStringLiteral(
                "malformed message: [join_ref, ref, topic, event, payload] is expected");
            return malformed;
        }
        // Named like object keys, so the checks below read both framings the same way.
        object = QJsonObject{{QStringLiteral("join_ref"), array[0]},
                             {QStringLiteral("ref"), array[1]},
                             {QStringLiteral("topic"), array[2]},
                             {QStringLiteral("event"), array[3]},
                             {QStringLiteral("payload"), array[4]}};
    } else {
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            malformed.reason = QStringLiteral("malformed message: a JSON object is expected");
            return malformed;
        }
        object = document.object();
    }
    const QJsonValue topic = object.value(QLatin1String("topic"));
    const QJsonValue event = object.value(QLatin1String("event"));
    const QJsonValue payload = object.value(QLatin1String("payload"));
    const QJsonValue ref = object.value(QLatin1String("ref"));
    const QJsonValue joinRef = object.value(QLatin1String("join_ref"));
    // Topic and ref are saved before any check can fail, so an error reply can still be addressed
    // to the sender.
    if (topic.isString())
        malformed.topic = topic.toString();
    if (isRef(ref))
        malformed.ref = ref.isUndefined() ? QJsonValue(QJsonValue::Null) : ref;
    if (!topic.isString() || topic.toString().isEmpty()) {
        malformed.reason = QStringLiteral("malformed message: no topic");
        return malformed;
    }
    if (!event.isString() || event.toString().isEmpty()) {
        malformed.reason = QStringLiteral("malformed message: no event");
        return malformed;
    }
    // A missing or null payload is accepted and becomes an empty object.
    if (!(payload.isObject() || payload.isUndefined() || payload.isNull())) {
        malformed.reason = QStringLiteral("malformed message: the payload must be an object");
        return malformed;
    }
    if (!isRef(ref) || !isRef(joinRef)) {
        malformed.reason = QStringLiteral("malformed message: refs must be texts or numbers");
        return malformed;
    }
    PhoenixMessage message;
    message.topic = topic.toString();
    message.event = event.toString();
    message.payload = payload.toObject();
    message.ref = malformed.ref;
    message.joinRef = joinRef.isUndefined() ? QJsonValue(QJsonValue::Null) : joinRef;
    return message;
}

PhoenixMessage reply(const QString &topic, const QJsonValue &ref, const QString &status,
                     const QJsonObject &response)
{
    PhoenixMessage message;
    message.topic = topic;
    message.event = QStringLiteral("phx_reply");
    message.payload =
        QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("response"), response}};
    message.ref = ref;
    return message;
}

PhoenixMessage reply(const PhoenixMessage &request, const QString &status,
                     const QJsonObject &response)
{
    // Only this overload copies join_ref; replies built from a bare topic and ref keep it null.
    PhoenixMessage message = reply(request.topic, request.ref, status, response);
    message.joinRef = request.joinRef;
    return message;
}

PhoenixMessage errorReply(const PhoenixMessage &request, const QString &reason)
{
    return reply(request, QStringLiteral("error"), QJsonObject{{QStringLiteral("reason"), reason}});
}

PhoenixMessage errorReply(const QString &topic, const QJsonValue &ref, const QString &reason)
{
    return reply(topic, ref, QStringLiteral("error"),
                 QJsonObject{{QStringLiteral("reason"), reason}});
}

} // namespace brisq::server::realtime
