#pragma once

#include "backend/common/Expected.h"
#include "backend/gateway/rest/RestError.h"
#include "backend/gateway/rest/RestRequest.h"

namespace brisq::server::rest {

// Splits a raw query string into its items, in order, decoded the way browsers and PostgREST
// decode forms: '+' is a space, %XX a byte, bytes UTF-8. A literal '+' must be sent as %2B.
QList<QPair<QString, QString>> decodeQueryString(const QByteArray &raw);

// Reads one /rest/v1 request into its model, or the PostgREST-shaped error that refuses it.
// Nothing here looks at the database: names are checked later against the catalogue.
Expected<RestRequest, RestError> parseRestRequest(const HttpInput &input);

} // namespace brisq::server::rest
