#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brisq::platform {

// Key-value preferences (the user's choices, the signed-in session, cached regions).
// Implementations: QSettings in the user's config folder for the program; an in-memory
// store for tests. Values are strings, booleans, integers, doubles or string lists.
class Preferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QVariant value(const QString &key) const = 0; // invalid QVariant when absent
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual bool contains(const QString &key) const = 0;

    QString getString(const QString &key, const QString &fallback = {}) const;
    bool getBool(const QString &key, bool fallback = false) const;
    qint64 getInt(const QString &key, qint64 fallback = 0) const;
    double getDouble(const QString &key, double fallback = 0) const;
    QStringList getStringList(const QString &key, const QStringList &fallback = {}) const;

    void setString(const QString &key, const QString &v) { setValue(key, v); }
    void setBool(const QString &key, bool v) { setValue(key, v); }
    void setInt(const QString &key, qint64 v) { setValue(key, v); }
    void setDouble(const QString &key, double v) { setValue(key, v); }
    void setStringList(const QString &key, const QStringList &v) { setValue(key, v); }
};

} // namespace brisq::platform
