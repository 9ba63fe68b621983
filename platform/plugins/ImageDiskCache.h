#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace brisq::platform {

// The disk cache of network images, keyed by URL.
class ImageDiskCache : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    virtual std::optional<QByteArray> get(const QString &url) = 0;
    // Stores (or replaces) the image; the oldest entries go when the cache is over its size.
    virtual bool put(const QString &url, const QByteArray &bytes) = 0;
    virtual void clear() = 0;
};

} // namespace brisq::platform
