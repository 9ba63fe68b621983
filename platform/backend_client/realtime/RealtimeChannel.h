#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace brisq::backend {

class RealtimeClient;

// One row change as the realtime service reports it. eventType: "INSERT", "UPDATE" or
// "DELETE"; record is the new row (empty for a delete), oldRecord at least the old key.
struct PostgresChange {
    QString eventType;
    QString schema;
    QString table;
    QVariantMap record;
    QVariantMap oldRecord;
    QString commitTimestamp;
};

// A channel of the realtime socket with row-change listeners. Owned by the object that
// shows its data (its QObject parent): destroying it leaves the channel at the service.
// Listeners are added before subscribe(). After a lost connection the client rejoins it
// by itself and reports Subscribed again.
//
//   auto *ch = realtime.channel("urgent-prepayments-" + ownerId, this);
//   ch->onPostgresChanges("*", "public", "appointments", "pro_id=eq." + ownerId,
//                         [this](const PostgresChange &) { scheduleReload(); });
//   ch->subscribe();
class RealtimeChannel : public QObject {
    Q_OBJECT
public:
    enum class Status { Idle, Joining, Subscribed, ChannelError, TimedOut, Closed };
    Q_ENUM(Status)

    ~RealtimeChannel() override;

    const QString &topic() const { return m_topic; }
    Status status() const { return m_status; }

    // event: "INSERT", "UPDATE", "DELETE" or "*"; filter: "" or "column=eq.value".
    void onPostgresChanges(const QString &event, const QString &schema, const QString &table,
                           const QString &filter,
                           std::function<void(const PostgresChange &)> callback);
    void subscribe();
    void unsubscribe();

Q_SIGNALS:
    void statusChanged(brisq::backend::RealtimeChannel::Status status, const QString &error);

private:
    friend class RealtimeClient;
    RealtimeChannel(RealtimeClient *client, QString topic, QObject *owner);

    struct Binding {
        QString event;
        QString schema;
        QString table;
        QString filter;
        std::function<void(const PostgresChange &)> callback;
        qint64 serverId = -1;
    };

    // Called by the client.
    void sendJoin();
    void sendToken(); // the client's current token to the service
    void handleMessage(const QString &event, const QVariantMap &payload, const QString &ref);
    void socketLost();
    void setStatus(Status status, const QString &error = {});
    void dispatchChange(const QVariantMap &payload);
    void scheduleRejoin();

    QPointer<RealtimeClient> m_client;
    QString m_topic;
    QList<Binding> m_bindings;
    Status m_status = Status::Idle;
    bool m_wanted = false; // subscribe() called and not unsubscribed
    QString m_joinRef;
    QString m_sentToken; // the token the service holds for this channel
    int m_rejoinAttempt = 0;
    QTimer m_joinTimer;
    QTimer m_rejoinTimer;
};

} // namespace brisq::backend
