#pragma once

// Asks the backend for the salon's client segments of a period (get_client_segments).
//
//   const ClientSegments segments =
//       co_await ClientSegmentationService().getSegments(ownerId, QString(), range);
#include "shared_lib/clients/ClientSegments.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class ClientSegmentationService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ClientSegmentationService(backend::SupabaseClient *client = nullptr);

    // The three lists of the salon (`ownerId`), over the visits `employeeId` performed when
    // not empty; the period's bounds go to the backend in UTC. Fails as
    // clientSegmentsFromAnswer says, or with the backend's failure as it came.
    QCoro::Task<ClientSegments> getSegments(QString ownerId, QString employeeId,
                                            DateTimeRange range) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
