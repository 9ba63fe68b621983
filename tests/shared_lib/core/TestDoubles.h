#pragma once

// Small in-memory plug-ins installed in a registry of the test's own, with the process's
// time zone switchable for the duration of a test.
#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/Preferences.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <cstdlib>
#include <ctime>

namespace brisq::test {

class InMemoryPreferences : public platform::Preferences {
    Q_OBJECT
public:
    QVariant value(const QString &key) const override { return values.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        values.insert(key, value);
        writes.append(key);
    }
    void remove(const QString &key) override { values.remove(key); }
    bool contains(const QString &key) const override { return values.contains(key); }

    QVariantMap values;
    QStringList writes; // keys in write order
};

class RecordingCrashReporter : public platform::CrashReporter {
    Q_OBJECT
public:
    struct Report {
        QString reason;
        QString error;
    };
    void setCollectionEnabled(bool) override {}
    bool isCollectionEnabled() const override { return true; }
    void recordError(const QString &reason, const QString &error, const QString &, bool) override
    {
        reports.append({reason, error});
    }
    QList<Report> reports;
};

// Installs the substitutes in a fresh active registry.
struct TestPlugins {
    platform::PluginRegistry registry;
    InMemoryPreferences *prefs = new InMemoryPreferences;
    RecordingCrashReporter *crashes = new RecordingCrashReporter;

    TestPlugins()
    {
        registry.registerPlugin(QStringLiteral("InMemoryPreferences"), prefs);
        registry.registerPlugin(QStringLiteral("RecordingCrashReporter"), crashes);
        platform::PluginRegistry::setActive(&registry);
    }
};

// Sets the process's TZ for the scope, restoring the previous value after.
class ScopedMachineZone {
public:
    explicit ScopedMachineZone(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedMachineZone()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedMachineZone(const ScopedMachineZone &) = delete;
    ScopedMachineZone &operator=(const ScopedMachineZone &) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

} // namespace brisq::test
