/*
 * Turns event parameters into values the analytics plug-in accepts, then sends the event.
 * cleanParameters drops values that platform::Analytics::isNullParameter reports as null, keeps
 * numbers and booleans, and turns everything else into text through textOf. logEvent sends the
 * cleaned map to the injected plug-in, or to Plugins::analytics() when none was given, and throws
 * when the plug-in reports failure. instance() builds one shared service on first call, with no
 * injected plug-in.
 */
#include "shared_lib/services/AnalyticsService.h"

#include "platform/plugins/Analytics.h"
#include "platform/plugins/Plugins.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <stdexcept>

namespace brisq::shared {

namespace {

// Only built-in numeric and boolean types pass through unchanged; a QString takes the textOf path,
// where toString returns it as it is.
bool keptAsIs(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        // A list or string list becomes a JSON array and a map or hash an object, written without
        // spaces; e.g. a map {a: 1} becomes the text {"a":1}.
        const QJsonValue json = QJsonValue::fromVariant(value);
        return QString::fromUtf8(
            json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    }
    default:
        return value.toString();
    }
}

} // namespace

AnalyticsService::AnalyticsService(platform::Analytics *analytics)
    : m_analytics(analytics)
{
}

AnalyticsService &AnalyticsService::instance()
{
    static AnalyticsService shared;
    return shared;
}

QVariantMap AnalyticsService::cleanParameters(const QVariantMap &parameters)
{
    QVariantMap out;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QVariant &value = it.value();
        if (platform::Analytics::isNullParameter(value))
            continue;
        out.insert(it.key(), keptAsIs(value) ? value : QVariant(textOf(value)));
    }
    return out;
}

QCoro::Task<void> AnalyticsService::logEvent(QString name, QVariantMap parameters)
{
    // The plug-in is chosen per event rather than at construction, so the shared instance follows
    // whichever registry is active when it sends.
    platform::Analytics *analytics = m_analytics ? m_analytics : platform::Plugins::analytics();
    if (!analytics->logEvent(name, cleanParameters(parameters)))
        throw std::runtime_error("analytics event not recorded: " + name.toStdString());
    co_return;
}

} // namespace brisq::shared
