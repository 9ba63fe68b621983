/*
 * Typed getters over the subclass's value(): each reads the raw QVariant and returns the fallback
 * when the key is absent or the stored type does not fit.
 */
#include "platform/plugins/Preferences.h"

namespace brisq::platform {

// A stored value of another type than asked counts as absent, as a typed store would treat it.

QString Preferences::getString(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

bool Preferences::getBool(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // QSettings reads booleans back as the strings "true"/"false".
    if (v.typeId() == QMetaType::QString) {
        // Only the exact lowercase "true" or "false" are accepted; "1" or "True" gives the
        // fallback.
        if (v.toString() == QLatin1String("true"))
            return true;
        if (v.toString() == QLatin1String("false"))
            return false;
    }
    return fallback;
}

qint64 Preferences::getInt(const QString &key, qint64 fallback) const
{
    const QVariant v = value(key);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Booleans are excluded because toLongLong would turn true into 1; a string such as "42"
    // converts to 42, while "abc" fails and gives the fallback.
    return v.isValid() && v.typeId() != QMetaType::Bool && ok ? n : fallback;
}

double Preferences::getDouble(const QString &key, double fallback) const
{
    const QVariant v = value(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && v.typeId() != QMetaType::Bool && ok ? d : fallback;
}

QStringList Preferences::getStringList(const QString &key, const QStringList &fallback) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    // A QVariantList is converted element by element into strings.
    if (v.typeId() == QMetaType::QVariantList)
        return v.toStringList();
    return fallback;
}

} // namespace brisq::platform
