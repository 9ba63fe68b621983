#pragma once

// The reads of the salon's client directory: its entries, their birthdays (in chunks, one
// after the other), the rows of its CSV export, and the salon's new clients of a period. Each
// read lets its failure reach the caller, a time-out as a TimeoutError.
//
//   const ClientDirectoryService reads;
//   QList<DirectoryClient> clients = co_await reads.directory(ownerId);
//   clients = co_await reads.withBirthdays(std::move(clients));
#include "shared_lib/clients/ClientDirectory.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// One line of the export, as the backend gave it.
struct ExportedClient {
    QString name; // empty when none
    int visitCount = 0;
    double spent = 0;
    std::optional<QDateTime> firstVisit; // local time; none when missing or unreadable
    std::optional<QDateTime> lastVisit;
};

// A client whose first appointment at the salon falls in the period, with that appointment.
struct NewClient {
    QString clientId;
    QString name;      // trimmed; empty when none
    QDateTime firstAppointment; // local time
    QString service;   // empty when none
};

class ClientDirectoryService {
public:
    static constexpr std::chrono::seconds directoryLimit{20};
    static constexpr std::chrono::seconds birthdayChunkLimit{10};
    static constexpr std::chrono::seconds newClientsLimit{10};
    static constexpr int birthdayChunk = 300;
    static constexpr int birthdaysUpTo = 1500; // a larger directory shows no birthday

    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ClientDirectoryService(backend::SupabaseClient *client = nullptr);

    // The salon's entries in the order given; lines without a client id are left out.
    QCoro::Task<QList<DirectoryClient>> directory(QString ownerId) const;

    // The entries with the birthdays the backend holds (a month of 1..12 and a day of 1..31),
    // asked 300 ids at a time, one chunk after the other; none asked above 1,500 entries. The
    // first chunk that fails is logged and ends the step: earlier chunks keep their birthdays.
    QCoro::Task<QList<DirectoryClient>> withBirthdays(QList<DirectoryClient> clients) const;

    // The export's lines, in the order to write them.
    QCoro::Task<QList<ExportedClient>> exportRows(QString ownerId) const;

    // The new clients of the local days first..last (the salon's zone decides where a day
    // starts), latest first; with a staff member (not empty), those of their appointments.
    QCoro::Task<QList<NewClient>> newClients(QString ownerId, QDate first, QDate last,
                                             QString employeeId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
