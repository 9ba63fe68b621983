#pragma once

#include "platform/backend_client/auth/AuthClient.h"
#include "platform/backend_client/functions/FunctionsClient.h"
#include "platform/backend_client/realtime/RealtimeClient.h"
#include "platform/backend_client/rest/RestClient.h"
#include "platform/backend_client/storage/StorageClient.h"
#include "platform/backend_client/streams/RowStream.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace brisq::backend {

struct SupabaseOptions {
    QUrl url;        // the project address, e.g. http://127.0.0.1:5400
    QString anonKey; // the project's anonymous key
    AuthOptions auth;
    std::shared_ptr<HttpTransport> transport; // nullptr: a NetworkTransport
};

// The backend client: one session shared by every service. Requests carry the signed-in
// user's token (refreshed first when about to expire), or the anonymous key; sign-in, token
// refresh and sign-out are passed on to the realtime socket.
//
//   SupabaseClient client({QUrl("http://127.0.0.1:5400"), anonKey, authOptions});
//   co_await client.initialize();                      // restores the stored session
//   co_await client.auth().signInWithPassword(email, password);
//   QVariantList rows = co_await client.from("services").select().eq("pro_id", id).execute();
//   QVariant r = co_await client.rpc("pro_private_fields", parameters);   // a named map
//   RowStream *s = client.stream({"pro_notifications", {"id"}, "pro_id", id}, screen);
//   co_await client.storage().from("gallery").upload(path, bytes, options);   // named options
//   QVariant data = co_await client.functions().invoke("delete-account");
class SupabaseClient : public QObject {
    Q_OBJECT
public:
    explicit SupabaseClient(SupabaseOptions options, QObject *parent = nullptr);
    ~SupabaseClient() override;

    QCoro::Task<void> initialize();

    AuthClient &auth() { return *m_auth; }
    const RestClient &rest() const { return m_rest; }
    StorageClient &storage() { return m_storage; }
    FunctionsClient &functions() { return m_functions; }
    RealtimeClient &realtime() { return *m_realtime; }

    TableQuery from(const QString &table) const { return m_rest.from(table); }
    QCoro::Task<QVariant> rpc(QString function, QVariantMap params = {},
                              std::chrono::milliseconds timeout = {}) const
    {
        return m_rest.rpc(std::move(function), std::move(params), timeout);
    }
    RealtimeChannel *channel(const QString &name, QObject *owner)
    {
        return m_realtime->channel(name, owner);
    }
    RowStream *stream(StreamQuery query, QObject *owner);

    const QUrl &url() const { return m_url; }
    const QString &anonKey() const { return m_anonKey; }

    // The preferences key of the stored session for a project address.
    static QString storageKeyFor(const QUrl &projectUrl);

private:
    ServiceContext contextFor(const QString &path, bool withUserToken);

    QUrl m_url;
    QString m_anonKey;
    std::shared_ptr<HttpTransport> m_transport;
    AuthClient *m_auth;
    RealtimeClient *m_realtime;
    RestClient m_rest;
    StorageClient m_storage;
    FunctionsClient m_functions;
};

} // namespace brisq::backend
