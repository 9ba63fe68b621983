#pragma once

// The salon-wide search of the desktop header: up to five clients, five appointments and
// five services whose name holds the typed text. Clients are found through the salon's
// appointments (newest first), never queried on their own. The typed text is data: the
// filter's syntax characters are dropped or quoted, so no value can change the query.
//
//   const QList<GlobalSearchHit> hits =
//       co_await GlobalSearchService::instance().search(text, ownerId, employeeId);
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

enum class GlobalSearchKind { Client, Appointment, Service };

struct GlobalSearchHit {
    GlobalSearchKind kind = GlobalSearchKind::Client;
    QString id;
    QString title;
    QString subtitle;              // empty: none
    QVariantMap payload;           // the appointment or service legacy map; empty for a client
    std::optional<QDateTime> date; // local time
};

class GlobalSearchService {
public:
    static constexpr int kMaxPerKind = 5;
    static constexpr int kAppointmentRows = 60;
    static constexpr int kMinQueryLength = 2;

    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit GlobalSearchService(backend::SupabaseClient *client = nullptr);

    static GlobalSearchService &instance();

    // Clients, then appointments, then services. Nothing is asked when the cleaned text is
    // shorter than two characters or the owner is unknown. employeeId limits the
    // appointments (and so the clients) to one staff member; the services are those of the
    // catalogues given (the searcher's bookableCatalogues), the owner's when none is. The
    // two reads run at once; a failure of either is logged (each one) and the first reaches
    // the caller.
    QCoro::Task<QList<GlobalSearchHit>> search(QString query, QString ownerId,
                                               std::optional<QString> employeeId = {},
                                               QStringList serviceCatalogues = {});

    // The text with , ( ) % _ * and backslash made spaces, trimmed.
    static QString sanitize(const QString &query);
    // The hits of the rows the two queries gave: `q` the cleaned text, `now` to split
    // upcoming appointments (soonest first) from past ones (latest first).
    static QList<GlobalSearchHit> rank(const QString &q, const QVariantList &appointmentRows,
                                       const QVariantList &serviceRows, const QDateTime &now);

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
