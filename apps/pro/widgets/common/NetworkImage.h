#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QString>

namespace brisq::app {

// A picture from a link, through the image disk cache: a cached copy when there is one,
// otherwise fetched (http, https or file links; a stored link of the local backend's storage
// from the address it has now, StorageService::fetchAddressOf), stored in the cache under the
// link and decoded. A null image when the link is empty, cannot be fetched or does not hold a
// picture.
QCoro::Task<QImage> loadNetworkImage(QString link);
// The same picture's encoded bytes as fetched or cached; empty in the same cases.
QCoro::Task<QByteArray> loadNetworkImageBytes(QString link);

} // namespace brisq::app
