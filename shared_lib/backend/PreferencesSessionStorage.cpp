/*
 * Keeps the backend session as string preferences, one entry per key, through the Preferences
 * object given at construction.
 */
#include "shared_lib/backend/PreferencesSessionStorage.h"

#include "platform/plugins/Preferences.h"

namespace brisq {

PreferencesSessionStorage::PreferencesSessionStorage(platform::Preferences &preferences,
                                                     QObject *parent)
    : QObject(parent)
    , m_preferences(&preferences)
{
}

QString PreferencesSessionStorage::read(const QString &key) const
{
    // The QPointer turns null once the preferences object is destroyed; reads then give empty text
    // and writes do nothing.
    return m_preferences ? m_preferences->getString(key) : QString();
}

void PreferencesSessionStorage::write(const QString &key, const QString &value)
{
    if (m_preferences)
        m_preferences->setString(key, value);
}

void PreferencesSessionStorage::remove(const QString &key)
{
    if (m_preferences)
        m_preferences->remove(key);
}

} // namespace brisq
