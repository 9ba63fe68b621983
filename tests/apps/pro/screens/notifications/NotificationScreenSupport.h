#pragma once

// What the notification screen tests share: the backend's service role writing the salon's
// notifications and appointments, and an owner signed in with the first-run tour behind.
#include "tests/support/AppHarness.h"

#include <QVariantMap>

#include <memory>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::test {

class NotificationBackend {
public:
    NotificationBackend();
    ~NotificationBackend();

    // A notification of the salon written by the service role; returns its id.
    QString notify(const QString &ownerId, const QString &type, const QVariantMap &data = {},
                   const QVariant &employee = {}, bool read = false);
    // An appointment of the salon written by the service role; returns its id.
    QString appointment(const QString &ownerId, const QVariantMap &values = {});
    // The service role marking a notification read, and deleting it.
    void markRead(const QString &id);
    void remove(const QString &id);
    QVariantMap notificationRow(const QString &id);
    bool exists(const QString &id);

private:
    std::unique_ptr<backend::SupabaseClient> m_admin;
};

// An owner of market "ci" whose first-run tour is done, signed in on the application.
TestAccount signInOwner(AppHarness &app);

} // namespace brisq::test
