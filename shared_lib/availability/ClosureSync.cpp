#include "shared_lib/availability/ClosureSync.h"

#include <QSet>

namespace brisq::shared {

namespace {

QVariantMap defaultStoredDay(bool closed)
{
    return DayOpening().copyWith({.closed = closed}).toMap();
}

QVariantMap withDaysClosed(QVariantMap hours, const QStringList &days, bool closed)
{
    for (const QString &day : days) {
        QVariantMap stored = hours.contains(day) && hours.value(day).canConvert<QVariantMap>()
                                 ? hours.value(day).toMap()
                                 : defaultStoredDay(!closed);
        stored.insert(QStringLiteral("closed"), closed);
        hours.insert(day, stored);
    }
    return hours;
}

bool isNonEmptyObject(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap && !value.toMap().isEmpty();
}

} // namespace

QList<ClosureStep> closureSyncPlan(const QList<ClosureRule> &rules, const Week &week)
{
    QList<ClosureRule> current = rules;
    QList<bool> deleted(current.size(), false);
    QList<ClosureStep> steps;
    for (const QLatin1StringView key : weekdayKeys) {
        const QString day(key);
        bool covered = false;
        for (qsizetype i = 0; i < current.size(); ++i)
            covered = covered || (!deleted.at(i) && current.at(i).days.contains(day));
        const bool closed = week.contains(day) && week.value(day).closed();
        if (closed && !covered) {
            steps.append({ClosureStep::Kind::Insert, QString(), {day}});
        } else if (!closed && covered) {
            for (qsizetype i = 0; i < current.size(); ++i) {
                if (deleted.at(i) || !current.at(i).days.contains(day))
                    continue;
                current[i].days.removeAll(day);
                if (current.at(i).days.isEmpty()) {
                    deleted[i] = true;
                    steps.append({ClosureStep::Kind::Delete, current.at(i).id, {}});
                } else {
                    steps.append({ClosureStep::Kind::Update, current.at(i).id, current.at(i).days});
                }
            }
        }
    }
    return steps;
}

QVariantMap closeWeekdays(const QVariant &storedHours, const QStringList &days)
{
    QVariantMap hours;
    if (isNonEmptyObject(storedHours)) {
        hours = storedHours.toMap();
    } else {
        for (const QLatin1StringView key : weekdayKeys)
            hours.insert(QString(key), defaultStoredDay(false));
    }
    return withDaysClosed(hours, days, true);
}

std::optional<QVariantMap> reopenWeekdays(const QVariant &storedHours, const QStringList &days)
{
    if (!isNonEmptyObject(storedHours))
        return std::nullopt;
    return withDaysClosed(storedHours.toMap(), days, false);
}

QStringList daysToReopen(const QStringList &ruleDays, const QList<ClosureRule> &otherRules)
{
    QSet<QString> stillClosed;
    for (const ClosureRule &rule : otherRules) {
        for (const QString &day : rule.days)
            stillClosed.insert(day);
    }
    QStringList reopen;
    for (const QString &day : ruleDays) {
        if (!stillClosed.contains(day) && !reopen.contains(day))
            reopen.append(day);
    }
    return reopen;
}

} // namespace brisq::shared
