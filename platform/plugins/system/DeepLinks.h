#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brisq::platform {

// Links that open the application. Registered for completeness; the application does not use
// them.
class DeepLinks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The link the application was started with, if any.
    virtual std::optional<QUrl> initialLink() const = 0;

Q_SIGNALS:
    void linkReceived(const QUrl &link);
};

// Deep links on this platform: the first command-line argument that is an absolute URL with a
// scheme other than file (a desktop file's %u hands it over that way).
class CommandLineDeepLinks : public DeepLinks {
    Q_OBJECT
public:
    explicit CommandLineDeepLinks(const QStringList &arguments, QObject *parent = nullptr)
        : DeepLinks(parent)
    {
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QUrl url(arguments.at(i), QUrl::StrictMode);
            if (url.isValid() && !url.isRelative() && !url.isLocalFile() && !url.host().isEmpty()) {
                m_link = url;
                break;
            }
        }
    }
    std::optional<QUrl> initialLink() const override { return m_link; }

private:
    std::optional<QUrl> m_link;
};

} // namespace brisq::platform
