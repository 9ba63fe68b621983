#include "tests/support/Outbox.h"

#include "tests/support/HttpCall.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace brisq::test {

QStringList outboxMails(const GatewayProcess &gateway)
{
    QStringList mails;
    const QDir folder(gateway.outboxDir());
    // The program names its files so that name order is write order.
    for (const QString &name :
         folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            mails.append(QString::fromUtf8(file.readAll()));
    }
    return mails;
}

QUrl lastMailLink(const GatewayProcess &gateway)
{
    const QStringList mails = outboxMails(gateway);
    if (mails.isEmpty())
        return {};
    static const QRegularExpression link(QStringLiteral("http://\\S+"));
    return QUrl(link.match(mails.last()).captured(0));
}

void acceptLastInvitation(const GatewayProcess &gateway, const QString &password)
{
    QUrl link = gateway.url();
    const QUrl mailed = lastMailLink(gateway);
    link.setPath(mailed.path());
    link.setQuery(mailed.query());
    const HttpAnswer accepted = httpCall("GET", link);
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    const QByteArray token = accepted.json().value("access_token").toString().toUtf8();
    QUrl user = gateway.url();
    user.setPath("/auth/v1/user");
    const HttpAnswer set = httpCall(
        "PUT", user, {{"Authorization", "Bearer " + token}, {"apikey", gateway.anonKey().toUtf8()}},
        QByteArray(R"({"password":")") + password.toUtf8() + "\"}");
    ASSERT_EQ(set.status, 200) << set.body.constData();
}

} // namespace brisq::test
