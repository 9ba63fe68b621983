/*
 * Stores preferences as a flat JSON object through QSettings in a custom format, writing the file
 * after every change. readJson and writeJson convert between the file and QSettings' key map, and
 * jsonFormat registers them. The class forwards reads straight to QSettings and follows each write
 * with a sync, logging failures.
 */
#include "platform/plugins/preferences/SettingsPreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace brisq::platform {

namespace {

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray data = device.readAll();
    // A blank file, such as one just created, reads as no preferences rather than as a format
    // error.
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    // Anything but a JSON object fails the read, which leaves QSettings in an error state that
    // isHealthy() reports.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QByteArray data = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // A short write counts as failure.
    return device.write(data) == data.size();
}

QSettings::Format jsonFormat()
{
    // The static local registers the format on the first call only; later calls reuse the same
    // format id.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace

SettingsPreferences::SettingsPreferences(const QString &filePath, QObject *parent)
    : Preferences(parent)
    , m_settings(filePath.isEmpty() ? defaultFilePath() : filePath, jsonFormat())
{
    // Creates the config folder first so the first sync can create the file inside it.
    QDir().mkpath(QFileInfo(m_settings.fileName()).absolutePath());
    if (m_settings.status() != QSettings::NoError)
        qWarning("Preferences: cannot read %s; starting from empty preferences",
                 qPrintable(m_settings.fileName()));
}

QString SettingsPreferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

bool SettingsPreferences::isHealthy() const
{
    return m_settings.status() == QSettings::NoError;
}

QVariant SettingsPreferences::value(const QString &key) const
{
    return m_settings.value(key);
}

void SettingsPreferences::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    flush();
}

void SettingsPreferences::remove(const QString &key)
{
    m_settings.remove(key);
    flush();
}

bool SettingsPreferences::contains(const QString &key) const
{
    return m_settings.contains(key);
}

void SettingsPreferences::flush()
{
    m_settings.sync();
    if (m_settings.status() == QSettings::AccessError)
        qWarning("Preferences: cannot write %s", qPrintable(m_settings.fileName()));
}

} // namespace brisq::platform
