/*
 * Keeps preferences in a QVariantMap owned by the instance, so each test starts empty and leaves
 * no saved setting behind.
 */
#pragma once

#include "platform/plugins/Preferences.h"

#include <QVariantMap>

namespace brisq::test {

// Preferences kept in memory for one test.
class TestPreferences : public platform::Preferences {
    Q_OBJECT
public:
    using Preferences::Preferences;
    // A key never set reads as an invalid QVariant, the map's default.
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values[key] = value; }
    void remove(const QString &key) override { m_values.remove(key); }
    bool contains(const QString &key) const override { return m_values.contains(key); }

private:
    QVariantMap m_values;
};

} // namespace brisq::test
