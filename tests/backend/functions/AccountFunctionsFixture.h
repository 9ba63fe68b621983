#pragma once

#include "tests/backend/storage/GatewayUsers.h"

#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace brisq::test {

class AccountFunctionsFixture : public ::testing::Test {
protected:
    static GatewayUsers &users();

    // POST /functions/v1/<name> as `bearer` to `on`, with a JSON body unless it is empty.
    static HttpAnswer invoke(const QByteArray &bearer, const QString &name,
                             const QJsonObject &body = {}, const GatewayUsers &on = users());
    // The body the staff invitation form sends.
    static QJsonObject invitation(const QString &email,
                                  const QString &role = QStringLiteral("employee"));
    // An access token for `userId`, signed with the gateway's secret.
    static QByteArray tokenFor(const QString &userId);

    // The e-mails written so far, oldest first.
    static QStringList outbox();
    // The first link of the newest e-mail.
    static QUrl lastLink();
    static qint64 count(const QString &sql, const QVariantList &params = {});
};

} // namespace brisq::test
