#include "platform/plugins/analytics/FileAnalytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace brisq::platform {

namespace {

// Numbers and booleans keep their type, dates become UTC ISO-8601 text, anything JSON has no
// form for becomes its text.
QJsonValue toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        break;
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() || json.isUndefined())
        return value.toString();
    return json;
}

} // namespace

FileAnalytics::FileAnalytics(const QString &logPath, QObject *parent)
    : Analytics(parent)
    , m_logPath(logPath.isEmpty() ? defaultLogPath() : logPath)
{
}

QString FileAnalytics::defaultLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/analytics.jsonl");
}

bool FileAnalytics::logEvent(const QString &name, const QVariantMap &parameters)
{
    QJsonObject params;
    const QVariantMap kept = withoutNulls(parameters);
    for (auto it = kept.begin(); it != kept.end(); ++it)
        params.insert(it.key(), toJson(it.value()));
    const QJsonObject event{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("name"), name},
        {QStringLiteral("parameters"), params},
    };
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';

    QDir().mkpath(QFileInfo(m_logPath).absolutePath());
    QFile file(m_logPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("Analytics: cannot open %s: %s", qPrintable(m_logPath),
                 qPrintable(file.errorString()));
        return false;
    }
    // One write per line, so concurrent writers never interleave inside a line.
    return file.write(line) == line.size();
}

} // namespace brisq::platform
