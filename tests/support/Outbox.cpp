#include "tests/support/Outbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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

} // namespace brisq::test
