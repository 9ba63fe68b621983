#pragma once

// The one transport of the test kit: the real network, with every request noted, the network
// switchable off, replies that can be lost on the way back, and a hook between a reply and
// its reader.
//
//   auto transport = std::make_shared<RecordingTransport>();
//   auto client = makeGatewayClient(false, {}, transport);
//   ...
//   EXPECT_EQ(transport->count("POST", "/auth/v1/logout"), 1);
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/NetworkTransport.h"

#include <QList>
#include <QString>

#include <functional>

namespace brisq::test {

class RecordingTransport final : public backend::HttpTransport {
public:
    QCoro::Task<backend::HttpResponse> send(backend::HttpRequest request) override
    {
        requests.append(request);
        ++m_inFlight;
        const InFlight sending{m_inFlight};
        if (offline || (refuse && refuse(request)))
            throw backend::NetworkError(QStringLiteral("Connection refused"));
        const bool lose = loseReply && loseReply(request);
        const backend::HttpRequest sent = request;
        backend::HttpResponse response = co_await m_network.send(std::move(request));
        if (lose)
            throw backend::NetworkError(QStringLiteral("connection reset: reply lost"));
        if (onReply)
            onReply(sent);
        co_return response;
    }

    // How many requests went to a path ending with the suffix: of any method, or of `method`.
    int count(const QString &pathSuffix) const { return count({}, pathSuffix); }
    int count(const QByteArray &method, const QString &pathSuffix) const
    {
        int n = 0;
        for (const backend::HttpRequest &r : requests)
            n += (method.isEmpty() || r.method == method) && r.url.path().endsWith(pathSuffix);
        return n;
    }

    // Requests sent whose reply (or failure) has not reached their caller yet. A fixture lets
    // them end before its clients go: the tasks waiting on them use their client when they go on.
    int inFlight() const { return m_inFlight; }

    QList<backend::HttpRequest> requests; // in the order they were sent
    bool offline = false;                 // requests fail as a refused connection does
    // True to fail this request as a refused connection does (the others go through).
    std::function<bool(const backend::HttpRequest &)> refuse;
    // True to lose the reply of this request: it reaches the server, the caller gets a reset.
    std::function<bool(const backend::HttpRequest &)> loseReply;
    // Runs when a reply has come, before the caller gets it.
    std::function<void(const backend::HttpRequest &)> onReply;

private:
    struct InFlight {
        int &count;
        ~InFlight() { --count; }
    };

    backend::NetworkTransport m_network;
    int m_inFlight = 0;
};

} // namespace brisq::test
