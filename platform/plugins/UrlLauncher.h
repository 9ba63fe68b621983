#pragma once

#include <QObject>
#include <QUrl>

namespace brisq::platform {

// Opens links in the user's default application (web pages in the browser).
class UrlLauncher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool canLaunch(const QUrl &url) const = 0;
    // False when the link could not be handed over.
    virtual bool launch(const QUrl &url) = 0;
};

} // namespace brisq::platform
