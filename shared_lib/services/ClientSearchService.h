#pragma once

// The client search of the add sheet: the salon's clients whose name holds the typed text
// (case and accents ignored), or every client with the full phone number the client dictated
// (the salon may book them from then on). The backend decides who is found.
//
//   const QList<FoundClient> found = co_await ClientSearchService::instance().search(u"Mar"_s);
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct FoundClient {
    QString id;   // the client's account id; empty when the row had none
    QString name; // `full_name`, else "fullName", trimmed; may be empty

    bool operator==(const FoundClient &) const = default;
};

// The rows of a search answer; an answer that is not a list finds nobody.
QList<FoundClient> foundClientsOf(const QVariant &answer);

// Whether the text is long enough to be searched (once trimmed).
bool searchableClientQuery(const QString &text);

class ClientSearchService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ClientSearchService(backend::SupabaseClient *client = nullptr);

    static ClientSearchService &instance();

    // The clients found for the trimmed text, within 10 seconds: a text too short finds
    // nobody without asking. Fails with the backend's failure or a TimeoutError.
    QCoro::Task<QList<FoundClient>> search(QString text) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
