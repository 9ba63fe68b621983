#pragma once

#include "platform/plugins/Preferences.h"

#include <QVariantMap>

namespace brisq::platform {

// Preferences held in memory only: the substitute for tests, and the store the application
// falls back on when no preferences plug-in is registered.
class MemoryPreferences : public Preferences {
    Q_OBJECT
public:
    using Preferences::Preferences;

    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
    }
    void remove(const QString &key) override { m_values.remove(key); }
    bool contains(const QString &key) const override { return m_values.contains(key); }

private:
    QVariantMap m_values;
};

} // namespace brisq::platform
