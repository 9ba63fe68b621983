#pragma once

#include <QObject>
#include <QString>

namespace brisq::platform {

// Crash reporting: fatal and non-fatal reports with a reason and a stack. On this platform
// reports are written to local report files (see the implementation).
class CrashReporter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool isCollectionEnabled() const = 0;
    // reason: a short label ("Erreur chargement RDV"); error: the failure's text.
    virtual void recordError(const QString &reason, const QString &error, const QString &stack,
                             bool fatal) = 0;
    // Routes framework errors (qCritical, qFatal) and uncaught exceptions to this reporter as
    // fatal reports, for the life of the reporter. Substitutes need not do anything.
    virtual void installErrorHandlers() {}
};

} // namespace brisq::platform
