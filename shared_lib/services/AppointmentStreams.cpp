#include "shared_lib/services/AppointmentStreams.h"

#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared {

backend::StreamQuery appointmentsWhere(QLatin1StringView column, const QString &value)
{
    namespace appt = tables::appointments;
    backend::StreamQuery query;
    query.table = appt::table;
    query.primaryKey = {QString(appt::col::id)};
    query.eqColumn = column;
    query.eqValue = value;
    return query;
}

} // namespace brisq::shared
