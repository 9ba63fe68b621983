/*
 * Keeps plug-ins as key and object pairs in registration order, parented to the registry so they
 * are destroyed with it, plus one process-wide pointer to the active registry.
 */
#include "platform/plugins/PluginRegistry.h"

namespace brisq::platform {

namespace {
PluginRegistry *g_active = nullptr;
}

PluginRegistry::PluginRegistry(QObject *parent)
    : QObject(parent)
{
}

PluginRegistry::~PluginRegistry()
{
    // Only the active registry clears the pointer, so destroying another leaves the active one in
    // place.
    if (g_active == this)
        g_active = nullptr;
}

void PluginRegistry::registerPlugin(const QString &key, QObject *plugin)
{
    Q_ASSERT(plugin);
    plugin->setParent(this);
    for (auto &entry : m_entries) {
        if (entry.key == key) {
            // Replacing deletes the earlier plug-in and keeps the entry's original position in
            // keys().
            delete entry.plugin;
            entry.plugin = plugin;
            return;
        }
    }
    m_entries.append({key, plugin});
}

QObject *PluginRegistry::plugin(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.key == key)
            return entry.plugin;
    }
    return nullptr;
}

QStringList PluginRegistry::keys() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        out.append(entry.key);
    return out;
}

PluginRegistry *PluginRegistry::active()
{
    return g_active;
}

void PluginRegistry::setActive(PluginRegistry *registry)
{
    g_active = registry;
}

} // namespace brisq::platform
