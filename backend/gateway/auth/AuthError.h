#pragma once

#include "backend/gateway/server/HttpReply.h"

#include <QString>

namespace brisq::server::auth {

// An error as the hosted auth service answers it. Its legacy shape is
// {"code": <status>, "error_code": "...", "msg": "..."}; a client that asks for API version
// 2024-01-01 (X-Supabase-Api-Version) gets {"code": "...", "message": "..."}.
HttpReply error(int status, const QString &code, const QString &message, bool versionedShape);

inline const QString kApiVersionHeader = QStringLiteral("x-supabase-api-version");
inline const QByteArray kApiVersion = QByteArrayLiteral("2024-01-01");

} // namespace brisq::server::auth
