#pragma once

// The live list of the salon's open deposits (pendingDepositsOf) for the signed-in
// professional: it finds the salon's owner (LoyaltyService::resolveOwnerId; the user's own id
// when that fails), then follows every appointment of the salon and sorts them again on each
// change, so a decided deposit leaves the list by itself. Without a signed-in user it stays
// Waiting. A failure before the first rows is Failed (never an empty list); after rows, it is
// logged and the last list stays. The live source rejoins by itself and Ready follows then;
// retry() starts over at once. Whoever owns the feed owns the stream.
//
//   auto *feed = new PendingDepositsFeed(screen);
//   connect(feed, &PendingDepositsFeed::changed, screen, &Screen::render);
#include "shared_lib/deposits/DepositLists.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace brisq::backend {
class RowStream;
class SupabaseClient;
} // namespace brisq::backend

namespace brisq::shared {

class PendingDepositsFeed : public QObject {
    Q_OBJECT
public:
    enum class State { Waiting, Ready, Failed };

    // client: the backend client to follow through; nullptr: the process's (SupabaseConfig).
    explicit PendingDepositsFeed(QObject *parent = nullptr,
                                 backend::SupabaseClient *client = nullptr);
    // A list known beforehand (previews): Ready with it, nothing followed.
    PendingDepositsFeed(PendingDeposits fixed, QObject *parent);

    State state() const { return m_state; }
    const PendingDeposits &deposits() const { return m_deposits; } // Ready only
    const QString &failure() const { return m_failure; }           // Failed only
    const QString &ownerId() const { return m_ownerId; }           // empty until found

    void retry(); // a fixed list stays as it is

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> start();
    void follow();
    void onRows(const QVariantList &rows);
    void onFailure(const QString &error);

    backend::SupabaseClient *m_client;
    bool m_fixed = false;
    QString m_ownerId;
    State m_state = State::Waiting;
    PendingDeposits m_deposits;
    QString m_failure;
    QPointer<backend::RowStream> m_stream;
};

} // namespace brisq::shared
