#pragma once

#include "platform/backend_client/auth/SessionStorage.h"

#include <QObject>
#include <QPointer>

namespace brisq::platform {
class Preferences;
}

namespace brisq {

// The backend client's session kept in the key-value preferences, one string entry per key
// (the entry the program has always written, so a stored session survives an update).
// A QObject so the client set up with it can own it.
//
//   auto *sessions = new PreferencesSessionStorage(*platform::Plugins::preferences());
//   options.auth.storage = sessions;
//   auto *client = new backend::SupabaseClient(options, app);
//   sessions->setParent(client);
class PreferencesSessionStorage final : public QObject, public backend::SessionStorage {
public:
    // Preferences that go first (a test's) leave the storage empty and deaf to writes.
    explicit PreferencesSessionStorage(platform::Preferences &preferences,
                                       QObject *parent = nullptr);

    QString read(const QString &key) const override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

private:
    QPointer<platform::Preferences> m_preferences;
};

} // namespace brisq
