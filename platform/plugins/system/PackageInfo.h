#pragma once

#include <QCoreApplication>
#include <QObject>

namespace brisq::platform {

// The application's own name and version. Registered for completeness; the application does
// not use it.
class PackageInfo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString appName() const = 0;
    virtual QString packageName() const = 0;
    virtual QString version() const = 0;
};

// Package information as the program declares it to QCoreApplication.
class ApplicationPackageInfo : public PackageInfo {
    Q_OBJECT
public:
    using PackageInfo::PackageInfo;
    QString appName() const override { return QCoreApplication::applicationName(); }
    QString packageName() const override
    {
        const QString domain = QCoreApplication::organizationDomain();
        return domain.isEmpty() ? QCoreApplication::applicationName() : domain;
    }
    QString version() const override { return QCoreApplication::applicationVersion(); }
};

} // namespace brisq::platform
