#pragma once

// The reads of a client's record at a salon: the figures, identity and habits the backend
// computes, the client's appointments a page at a time with the names of who performed them,
// and the client's loyalty card with the salon's programme. Every read lets its failure reach
// the caller.
//
//   ClientRecordService records;
//   const std::optional<ClientSummary> figures = co_await records.summary(clientId, ownerId);
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct ClientSummary {
    int total = 0; // every appointment of the client at the salon, whatever its status
    double spent = 0;
    double forecast = 0;
    double avgBasket = 0;
    int confirmed = 0;
    int noShows = 0;
    std::optional<QDateTime> firstVisit; // local time
    std::optional<QDateTime> lastVisit;

    bool operator==(const ClientSummary &) const = default;
};

struct ClientBirthday {
    int month = 1; // 1..12
    int day = 1;   // 1..31
    bool operator==(const ClientBirthday &) const = default;
};

// The birthday of two stored values: none unless the month is a whole 1..12 and the day 1..31.
std::optional<ClientBirthday> clientBirthdayOf(const QVariant &month, const QVariant &day);

struct ClientIdentity {
    QString name; // trimmed; empty when unknown
    std::optional<ClientBirthday> birthday;
    bool operator==(const ClientIdentity &) const = default;
};

struct ClientLoyalty {
    int visitCount = 0;
    int rewardsClaimed = 0;
    std::optional<QDateTime> lastVisit; // local time
    // The salon's `loyalty_settings` row as a legacy map; none when the salon has none.
    std::optional<QVariantMap> settings;
};

class ClientRecordService {
public:
    static constexpr int pageSize = 20;

    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ClientRecordService(backend::SupabaseClient *client = nullptr);

    // None when the answer is not an object.
    QCoro::Task<std::optional<ClientSummary>> summary(QString clientId, QString ownerId) const;
    // The first row of the answer; none when there is none. A birthday only with a month of
    // 1..12 and a day of 1..31.
    QCoro::Task<std::optional<ClientIdentity>> identity(QString clientId) const;
    // A copy of the answer; none when it is not an object.
    QCoro::Task<std::optional<QVariantMap>> habits(QString ownerId, QString clientId) const;
    // The client's appointments at the salon from row `first` on, newest first, at most a
    // page, as legacy maps ("date", "service", "status", "price", "employeeId", ...).
    QCoro::Task<QVariantList> appointmentsPage(QString clientId, QString ownerId, int first) const;
    // id -> full name ("" when the row has none) of the professionals named.
    QCoro::Task<QHash<QString, QString>> staffNames(QStringList ids) const;
    // The client's card and the salon's programme, read together within 10 seconds.
    QCoro::Task<ClientLoyalty> loyalty(QString clientId, QString ownerId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
