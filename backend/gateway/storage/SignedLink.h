#pragma once

#include "backend/gateway/storage/ObjectKey.h"

#include <QByteArray>

namespace brisq::server::storage {

// Signed links: a JWT (HS256, the data folder's secret) whose `url` claim names the object
// ("bucket/name") and whose `exp` ends it. It carries no role, so it is never accepted as an
// API token, and an API token (no `url`) is never accepted as a link.
QByteArray signLink(const ObjectKey &key, qint64 expiresInSeconds, const QByteArray &secret,
                    qint64 nowSeconds);

enum class LinkCheck { Valid, Malformed, Expired, WrongObject };
LinkCheck checkLink(const QByteArray &token, const ObjectKey &key, const QByteArray &secret,
                    qint64 nowSeconds);

} // namespace brisq::server::storage
