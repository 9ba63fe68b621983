#include "backend/gateway/functions/AccountFunctions.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/auth/AccountMails.h"
#include "backend/gateway/auth/MailedLinks.h"
#include "backend/gateway/keys/Jwt.h"
#include "backend/gateway/storage/StorageService.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <functional>

namespace brisq::server::functions {

namespace {

const QByteArray kServiceClaims = QByteArrayLiteral(R"({"role":"service_role"})");

HttpReply unexpectedFailure(const char *what, const DbError &cause)
{
    if (cause.isError())
        qWarning("functions: %s: %s %s", what, qPrintable(cause.sqlState),
                 qPrintable(cause.message));
    return HttpReply::json(
        500, QJsonObject{{QStringLiteral("code"), QStringLiteral("unexpected_failure")},
                         {QStringLiteral("message"), QString::fromLatin1(what)}});
}

HttpReply tooMany(const QString &code, const QString &message)
{
    return HttpReply::json(
        429, QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
}

HttpReply refusal(const QJsonObject &answer)
{
    const QJsonValue code = answer.value(QLatin1String("error"));
    // The owner's bound of invitations is a limit like the gateway's others, not an answer
    // about the invitation.
    if (code == QLatin1String("rate_limited_staff_invitation"))
        return tooMany(code.toString(), answer.value(QLatin1String("message")).toString());
    return HttpReply::json(200, QJsonObject{{QStringLiteral("error"), code}});
}

bool refused(const QJsonObject &answer)
{
    return answer.contains(QLatin1String("error"));
}

HttpReply mailRefused(const auth::AuthThrottle::MailAdmission &mail)
{
    return tooMany(QStringLiteral("over_email_send_rate_limit"), mail.refusalMessage());
}

// The `finish` of a call with nothing to do before its commit.
bool keepAnswer(const QJsonObject &)
{
    return true;
}

// Runs one procedure call as the service role and gives its answer. `finish` runs before the
// commit when the procedure did not refuse; returning false rolls everything back. A refusal
// is committed: it writes nothing but the procedure's count of the call, which must stay.
Expected<QJsonObject, DbError> callProcedure(DbConnection &db, const QString &sql,
                                             const QVariantList &params,
                                             const std::function<bool(const QJsonObject &)> &finish)
{
    QJsonObject answer;
    std::optional<DbError> failure; // the call's own
    const Expected<void, DbError> transaction = runAsRequest(
        db, QStringLiteral("service_role"), kServiceClaims, [&](DbConnection &connection) {
            const DbResult result = connection.exec(sql, params);
            if (!result.ok()) {
                failure = result.error();
                return false;
            }
            answer = QJsonDocument::fromJson(result.scalar().value_or(QString()).toUtf8()).object();
            return refused(answer) || finish(answer);
        });
    if (!transaction.ok())
        return transaction.error();
    if (failure)
        return *failure;
    return answer;
}

QString text(const QJsonObject &body, const char *key)
{
    return body.value(QLatin1String(key)).toString();
}

// Removes the named objects ({"bucket_id", "name"}) as the service role, bucket by bucket, at
// most the storage service's batch at a time. A failure leaves those files behind (the account
// is already gone): logged, not answered.
void removeFiles(DbConnection &db, const storage::BlobStore &blobs, const QJsonArray &objects)
{
    QMap<QString, QStringList> namesByBucket;
    for (const QJsonValue object : objects)
        namesByBucket[text(object.toObject(), "bucket_id")].append(text(object.toObject(), "name"));
    const storage::CallerScope service{QStringLiteral("service_role"), kServiceClaims, {}};
    for (auto bucket = namesByBucket.cbegin(); bucket != namesByBucket.cend(); ++bucket) {
        for (qsizetype from = 0; from < bucket.value().size();
             from += storage::StorageService::kMaxRemovals) {
            const QStringList batch =
                bucket.value().mid(from, storage::StorageService::kMaxRemovals);
            const Expected<QByteArray, DbError> removed =
                storage::removeObjects(db, blobs, service, bucket.key(), batch);
            if (!removed.ok())
                qWarning("functions: delete-account left %lld files of bucket %s: %s %s",
                         static_cast<long long>(batch.size()), qPrintable(bucket.key()),
                         qPrintable(removed.error().sqlState), qPrintable(removed.error().message));
        }
    }
}

} // namespace

AccountFunctions::AccountFunctions(Outbox outbox, QUrl publicUrl, storage::BlobStore blobs,
                                   auth::AuthThrottle &throttle)
    : m_outbox(std::move(outbox))
    , m_publicUrl(std::move(publicUrl))
    , m_blobs(std::move(blobs))
    , m_throttle(throttle)
{
}

bool AccountFunctions::sendInvitation(const QJsonObject &employee, const QByteArray &token) const
{
    // In the salon's language: French in Côte d'Ivoire, Spanish in Costa Rica.
    const QString market = text(employee, "market");
    const QString link = auth::mailedLink(m_publicUrl, token, QStringLiteral("invite"),
                                          auth::mailLanguageOf(market));
    const auth::AccountMail mail = auth::invitationMail(market, text(employee, "first_name"),
                                                        text(employee, "salon_name"), link);
    return m_outbox.write(QStringLiteral("invitation"), text(employee, "email"), mail.subject,
                          mail.body);
}

HttpReply AccountFunctions::createEmployee(DbConnection &db, const QString &callerId,
                                           const QString &clientAddress,
                                           const QJsonObject &body) const
{
    // Only the token's hash is stored; the token itself travels in the e-mail. The hash also
    // marks the call's count, made ahead, for the procedure to take as the call's own.
    const QByteArray token = jwt::randomToken(32);
    const QString hash = auth::tokenHash(token);
    // The call counts in a transaction of its own, committed before anything else is answered,
    // so no later refusal or failure takes the count back.
    const Expected<QJsonObject, DbError> paced =
        callProcedure(db, QStringLiteral("select private.pace_create_employee($1, $2)::text"),
                      {callerId, hash}, keepAnswer);
    if (!paced.ok())
        return unexpectedFailure("The invitation could not be counted", paced.error());
    if (refused(paced.value()))
        return refusal(paced.value());
    // Mails refused are answered before the procedure can tell whether the address has an
    // account: the same answer for every address.
    const QString email = text(body, "email");
    auth::AuthThrottle::MailAdmission mail =
        m_throttle.mailAllowed(clientAddress, email, QDateTime::currentSecsSinceEpoch());
    if (!mail.admitted())
        return mailRefused(mail);
    bool mailFailed = false;
    const Expected<QJsonObject, DbError> called = callProcedure(
        db, QStringLiteral("select private.create_employee($1, $2, $3, $4, $5, $6, $7)::text"),
        {callerId, email, text(body, "first_name"), text(body, "last_name"),
         text(body, "full_name"), text(body, "role"), hash},
        [&](const QJsonObject &employee) {
            // Spent once the account is to be made, so only invitations that go spend a mail.
            mail = m_throttle.admitMail(clientAddress, email, QDateTime::currentSecsSinceEpoch());
            if (!mail.admitted())
                return false;
            mailFailed = !sendInvitation(employee, token);
            return !mailFailed;
        });
    if (!called.ok())
        return unexpectedFailure("The account could not be created", called.error());
    const QJsonObject &answer = called.value();
    if (refused(answer))
        return refusal(answer);
    if (!mail.admitted())
        return mailRefused(mail);
    if (mailFailed)
        return unexpectedFailure("The invitation could not be sent", {});
    return HttpReply::json(
        200, QJsonObject{{QStringLiteral("user_id"), answer.value(QLatin1String("user_id"))},
                         {QStringLiteral("email"), answer.value(QLatin1String("email"))},
                         {QStringLiteral("role"), answer.value(QLatin1String("role"))}});
}

HttpReply AccountFunctions::deleteAccount(DbConnection &db, const QString &callerId) const
{
    const Expected<QJsonObject, DbError> called = callProcedure(
        db, QStringLiteral("select private.delete_account($1)::text"), {callerId}, keepAnswer);
    if (!called.ok())
        return unexpectedFailure("The account could not be deleted", called.error());
    const QJsonObject &answer = called.value();
    if (refused(answer))
        return refusal(answer);
    // The account is gone; its files go through the storage service as the service role.
    removeFiles(db, m_blobs, answer.value(QLatin1String("storage_objects")).toArray());
    return HttpReply::json(
        200, QJsonObject{{QStringLiteral("user_id"), answer.value(QLatin1String("user_id"))}});
}

} // namespace brisq::server::functions
