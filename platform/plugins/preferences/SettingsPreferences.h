#pragma once

#include "platform/plugins/Preferences.h"

#include <QSettings>

namespace brisq::platform {

// Preferences kept by QSettings in the user's config folder, in a JSON file so that strings,
// booleans, integers, doubles and string lists read back with their type after a restart.
// Every write is flushed at once: a crash loses no choice already made.
class SettingsPreferences : public Preferences {
    Q_OBJECT
public:
    // filePath: empty for the default file (the application's config folder).
    explicit SettingsPreferences(const QString &filePath = {}, QObject *parent = nullptr);

    static QString defaultFilePath();
    // False when the file exists but could not be read or written; the store then works
    // from memory and the problem is logged.
    bool isHealthy() const;

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;

private:
    void flush();

    QSettings m_settings;
};

} // namespace brisq::platform
