#pragma once

// The salon's loyalty data, keyed by the salon owner's id.
//
//   const QString ownerId = co_await LoyaltyService::resolveOwnerId(memberId);
#include <QCoroTask>
#include <QString>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class LoyaltyService {
public:
    // The id of the owner of the salon the professional belongs to: their `salon_id`, or
    // their own id when they have no row or no salon id. A failed read reaches the caller.
    // The first form works on the process's client.
    static QCoro::Task<QString> resolveOwnerId(QString proId);
    static QCoro::Task<QString> resolveOwnerId(const backend::SupabaseClient &client,
                                               QString proId);
};

} // namespace brisq::shared
