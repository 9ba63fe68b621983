// Many requests moving different appointments of one performer onto the same time at once,
// through the real gateway: exactly one gets the time, every other is refused "slot_taken".
#include "backend/gateway/keys/Jwt.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace brisq::test {
namespace {

// A reply that did not finish within the wait keeps status 0 and an empty body.
struct Answer {
    int status = 0; // 0: no answer
    QByteArray body;
};

// Sends every request at once and waits for all the answers (at most a minute).
QList<Answer> sendTogether(const QList<QNetworkRequest> &requests, const QByteArray &method,
                           const QByteArray &body)
{
    // The manager lives on this stack frame, so every reply is read and released before it goes
    // out of scope.
    QNetworkAccessManager manager;
    QList<QNetworkReply *> replies;
    QEventLoop loop;
    qsizetype pending = requests.size();
    for (const QNetworkRequest &request : requests) {
        QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
        // Each finished reply lowers the shared count; the last one quits the loop, so all
        // requests are in flight before the first wait.
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (--pending == 0)
                loop.quit();
        });
        replies.append(reply);
    }
    // Quits the loop after a minute even if some replies never finish; those stay unanswered.
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    QList<Answer> answers;
    for (QNetworkReply *reply : replies) {
        Answer answer;
        if (reply->isFinished()) {
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.body = reply->readAll();
        }
        answers.append(answer);
        // Aborts any reply still running so nothing outlives the manager.
        reply->abort();
        reply->deleteLater();
    }
    return answers;
}

TEST(ConcurrentMovesTest, OfManyMovesOntoOneTimeExactlyOneSucceeds)
{
    // Fifty requests race for one time slot.
    constexpr int kMoves = 50;
    GatewayProcess &gateway = GatewayProcess::shared();
    TestDatabase &db = TestDatabase::instance();
    // A fresh random owner keeps each run's rows apart in the shared database.
    const QString owner = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The owner is pro and employee for every appointment; ids are "<owner>-n", so appointment n
    // sits on day n after 2031-01-01 at 09:00, that is 2031-01-02 to 2031-02-20.
    db.exec(QStringLiteral("insert into auth.users (id, email, raw_user_meta_data) values"
                           " ($1::uuid, $2, '{\"account_type\": \"pro\"}')"),
            {owner, owner + QStringLiteral("@moves.test")});
    // One appointment a day for the owner, each to be moved to the same hour.
    db.exec(QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id,"
                           " appointment_date, duration, buffer_time, status)"
                           " select $1::text || '-' || n, $1::text, $1::text, '',"
                           " '2031-01-01T09:00:00Z'::timestamptz + make_interval(days => n),"
                           " 30, 0, 'confirmed' from generate_series(1, $2::int) n"),
            {owner, kMoves});

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Signed with the gateway's own secret for ten minutes, so each PATCH is made as the owner.
    const QByteArray token = server::jwt::sign({{QStringLiteral("sub"), owner},
                                                 {QStringLiteral("role"), QStringLiteral("authenticated")},
                                                 {QStringLiteral("aud"), QStringLiteral("authenticated")},
                                                 {QStringLiteral("iat"), double(now)},
                                                 {QStringLiteral("exp"), double(now + 600)}},
                                                gateway.jwtSecret());
    QList<QNetworkRequest> requests;
    // Request n filters on id eq "<owner>-n", so each request moves a different appointment.
    for (int n = 1; n <= kMoves; ++n) {
        QNetworkRequest request(QUrl(gateway.url().toString() +
                                     QStringLiteral("/rest/v1/appointments?id=eq.%1-%2")
                                         .arg(owner)
                                         .arg(n)));
        request.setRawHeader("apikey", gateway.anonKey().toUtf8());
        request.setRawHeader("Authorization", "Bearer " + token);
        request.setRawHeader("Content-Type", "application/json");
        // return=minimal makes a successful PATCH answer 204 with no body, which is what counts as
        // moved below.
        request.setRawHeader("Prefer", "return=minimal");
        requests.append(request);
    }
    // Every PATCH sets 2031-03-03 10:00, a time none of the original appointments holds, so all
    // fifty contend for one slot.
    const QList<Answer> answers =
        sendTogether(requests, "PATCH", R"({"appointment_date": "2031-03-03T10:00:00Z"})");

    int moved = 0;
    int refused = 0;
    // Anything other than 204 or a 400 "slot_taken", including a status 0 timeout, fails the test.
    for (const Answer &answer : answers) {
        if (answer.status == 204)
            ++moved;
        else if (answer.status == 400 &&
                 QJsonDocument::fromJson(answer.body).object().value(QLatin1String("message")) ==
                     QLatin1String("slot_taken"))
            ++refused;
        else
            ADD_FAILURE() << answer.status << " " << answer.body.constData();
    }
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(refused, kMoves - 1);
    // Exactly one row for this employee at the new time, so the refused moves left no slot behind.
    EXPECT_EQ(db.exec(QStringLiteral("select count(*) from booked_slots where employee_id = $1"
                                     " and appointment_date = '2031-03-03T10:00:00Z'"),
                      {owner})
                  .scalar(),
              QStringLiteral("1"));
}

} // namespace
} // namespace brisq::test
