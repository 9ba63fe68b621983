#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QString>

namespace brisq::app {

// A picture from a link, through the image disk cache: a cached copy when there is one,
// otherwise fetched (http, https or file links), stored in the cache and decoded. A null
// image when the link is empty, cannot be fetched or does not hold a picture.
QCoro::Task<QImage> loadNetworkImage(QString link);
// The same picture's encoded bytes as fetched or cached; empty in the same cases.
QCoro::Task<QByteArray> loadNetworkImageBytes(QString link);

} // namespace brisq::app
