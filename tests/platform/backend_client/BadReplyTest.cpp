#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/testkit/StubTransport.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq::backend;
using brisq::test::await;

namespace {

// A server that answers every request with the same bytes, then optionally hangs up: the
// replies a broken server or network gives, which the real gateway never does.
class FaultyServer : public QObject {
public:
    FaultyServer(QByteArray answer, bool hangUp)
        : m_answer(std::move(answer))
        , m_hangUp(hangUp)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (m_answer.isEmpty())
                        return; // never answers
                    s->write(m_answer);
                    if (m_hangUp)
                        s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    bool m_hangUp;
};

} // namespace

TEST(BadReplyTest, BrokenRepliesBecomeTypedFailures)
{
    const struct {
        const char *name;
        QByteArray answer;
        bool hangUp;
        const char *expectedType; // "network", "protocol", "rest:503", "timeout"
    } cases[] = {
        {"connection lost in the middle of the reply",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
         "1000\r\n\r\n[{\"id\":",
         true, "network"},
        {"malformed JSON",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
         "11\r\n\r\n[{\"id\":1,,]",
         false, "protocol"},
        {"rows that are not a list",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}", false,
         "protocol"},
        {"HTTP error without a body",
         "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n", false, "rest:503"},
        {"no answer within the query's time limit", "", false, "timeout"},
    };
    for (const auto &c : cases) {
        FaultyServer server(c.answer, c.hangUp);
        auto client = brisq::test::makeClient(server.url(), QStringLiteral("anon"));
        const QString expected = QString::fromLatin1(c.expectedType);
        try {
            await(client->from("services")
                      .select()
                      .eq("id", "x")
                      .timeout(std::chrono::milliseconds(300))
                      .execute());
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const TimeoutError &) {
            EXPECT_EQ(expected, "timeout") << c.name;
        } catch (const NetworkError &e) {
            EXPECT_EQ(expected, "network") << c.name << ": " << e.text().toStdString();
        } catch (const ProtocolError &e) {
            EXPECT_EQ(expected, "protocol") << c.name;
            EXPECT_TRUE(e.text().contains("services")) << "names what was read";
        } catch (const RestError &e) {
            EXPECT_EQ(expected, "rest:503") << c.name;
            EXPECT_EQ(e.status(), 503);
            EXPECT_EQ(e.message(), QStringLiteral("HTTP 503 Service Unavailable"));
        }
    }
}

TEST(BadReplyTest, MalformedRefreshReplyKeepsTheSession)
{
    auto stub = std::make_shared<testkit::StubTransport>();
    const QByteArray session = R"({"access_token":"a1","refresh_token":"r1","expires_in":3600,
        "token_type":"bearer","user":{"id":"u1","email":"a@b.c"}})";
    stub->on("POST", "/auth/v1/token", testkit::StubTransport::json(200, session));
    const auto owned =
        brisq::test::makeClient(QUrl(QStringLiteral("http://stub.test")), "anon", {}, stub);
    SupabaseClient &client = *owned;
    await(client.auth().signInWithPassword("a@b.c", "secret1"));
    ASSERT_TRUE(client.auth().currentSession());

    // The latest stub wins: the refresh now gets a body that is not JSON.
    stub->on("POST", "/auth/v1/token", testkit::StubTransport::json(200, "<html>"));
    EXPECT_THROW(await(client.auth().refreshSession()), ProtocolError);
    ASSERT_TRUE(client.auth().currentSession()) << "an odd reply is no refusal of the token";
    EXPECT_EQ(client.auth().currentSession()->refreshToken, "r1");

    // A refused token signs out.
    stub->on(
        "POST", "/auth/v1/token",
        testkit::StubTransport::json(
            400,
            R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})"));
    try {
        await(client.auth().refreshSession());
        FAIL() << "refused token accepted";
    } catch (const AuthError &e) {
        EXPECT_EQ(e.code(), "refresh_token_not_found");
    }
    EXPECT_FALSE(client.auth().currentSession());

    // Requests go out with the user's token and the key; an unknown request fails loudly.
    EXPECT_EQ(stub->requestsTo("/auth/v1/token").first().header("apikey"), "anon");
    EXPECT_THROW(await(client.from("services").select().execute()), std::logic_error);
}

TEST(BadReplyTest, FunctionFailuresWithoutAServiceBodyKeepTheStatus)
{
    const struct {
        const char *name;
        QByteArray answer;
        int status;
        QString message;
        QString details;
    } cases[] = {
        {"500 without a body", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
         500, QStringLiteral("HTTP 500 Internal Server Error"), QString()},
        {"502 with a page of a proxy",
         "HTTP/1.1 502 Bad Gateway\r\nContent-Type: text/html\r\nContent-Length: "
         "20\r\n\r\n<h1>Bad Gateway</h1>",
         502, QStringLiteral("HTTP 502 Bad Gateway"), QStringLiteral("<h1>Bad Gateway</h1>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FaultyServer server(c.answer, false);
        auto client = brisq::test::makeClient(server.url(), QStringLiteral("anon"));
        try {
            await(client->functions().invoke(QStringLiteral("create-employee"), QVariantMap{}));
            ADD_FAILURE() << "no failure";
        } catch (const FunctionsError &e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.details(), c.details);
        }
    }
}
