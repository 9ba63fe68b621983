#pragma once

// The live query of the appointments whose `column` equals `value`, keyed by their id: one
// appointment (by id), a course (by series_id) or a salon's (by pro_id).
//
//   m_stream = client.stream(appointmentsWhere(tables::appointments::col::pro_id, ownerId), this);
#include "platform/backend_client/streams/RowStream.h"

#include <QLatin1StringView>
#include <QString>

namespace brisq::shared {

backend::StreamQuery appointmentsWhere(QLatin1StringView column, const QString &value);

} // namespace brisq::shared
