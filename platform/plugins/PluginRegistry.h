#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace brisq::platform {

// The registry through which the application module reaches platform services. The host
// registers one plug-in per kind, in a fixed order, each under its class name, before the
// application's entry point runs. Tests build their own registry with substitutes and make
// it the active one.
//
//   PluginRegistry registry;
//   registry.registerPlugin(QStringLiteral("MemoryPreferences"), new MemoryPreferences);
//   PluginRegistry::setActive(&registry);
//   Preferences *prefs = PluginRegistry::active()->find<Preferences>();
class PluginRegistry : public QObject {
    Q_OBJECT
public:
    explicit PluginRegistry(QObject *parent = nullptr);
    ~PluginRegistry() override;

    // Takes ownership. A second registration under the same key replaces the first.
    void registerPlugin(const QString &key, QObject *plugin);

    QObject *plugin(const QString &key) const;
    QStringList keys() const; // in registration order

    // The first registered plug-in that implements T, or nullptr.
    template <typename T> T *find() const
    {
        for (const auto &entry : m_entries) {
            if (auto *p = qobject_cast<T *>(entry.plugin))
                return p;
        }
        return nullptr;
    }

    // The registry the application uses. Set by the host (or a test); cleared when that
    // registry is destroyed.
    static PluginRegistry *active();
    static void setActive(PluginRegistry *registry);

private:
    struct Entry {
        QString key;
        QObject *plugin;
    };
    QList<Entry> m_entries;
};

} // namespace brisq::platform
