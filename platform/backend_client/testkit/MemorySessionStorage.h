#pragma once

#include "platform/backend_client/auth/SessionStorage.h"

#include <QHash>

namespace brisq::backend::testkit {

// Session storage in memory, for tests that read or seed what the client stores.
class MemorySessionStorage final : public SessionStorage {
public:
    QString read(const QString &key) const override { return m_entries.value(key); }
    void write(const QString &key, const QString &value) override { m_entries.insert(key, value); }
    void remove(const QString &key) override { m_entries.remove(key); }

    bool contains(const QString &key) const { return m_entries.contains(key); }

private:
    QHash<QString, QString> m_entries;
};

} // namespace brisq::backend::testkit
