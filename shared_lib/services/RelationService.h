#pragma once

// The salon's outreach to groups of its clients, carried out by backend procedures that decide
// who hears of it: here, the offer of a freed slot to the favourite and loyal clients.
//
//   try {
//       const int told = co_await RelationService::instance().offerFreedSlot(appointmentId);
//   } catch (const RelationRefusalError &refusal) {
//       if (refusal.refusal() == RelationRefusal::AlreadyOffered) { ... }
//   }
#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// Why the backend refused an outreach: the quota of sends is used up, the message is empty,
// the slot was offered already.
enum class RelationRefusal { QuotaReached, Empty, AlreadyOffered };

// The refusal a backend error message names, if any.
std::optional<RelationRefusal> relationRefusalFromMessage(const QString &message);

class RelationRefusalError : public std::runtime_error {
public:
    explicit RelationRefusalError(RelationRefusal refusal);
    RelationRefusal refusal() const { return m_refusal; }

private:
    RelationRefusal m_refusal;
};

class RelationService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit RelationService(backend::SupabaseClient *client = nullptr);

    static RelationService &instance();

    // Offers the freed time of the cancelled appointment; the number of clients told (0 when
    // the answer names none). Fails with RelationRefusalError for a refusal, with
    // std::runtime_error ("unexpected_answer") when the answer is not an object, else with
    // the backend's failure as it came.
    QCoro::Task<int> offerFreedSlot(QString appointmentId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
