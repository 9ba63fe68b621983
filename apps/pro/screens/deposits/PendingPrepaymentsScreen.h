#pragma once

// The live list of the salon's open deposits: the proofs to check ("À vérifier") above the
// deposits the client has not paid yet ("En attente du client"), each ordered by its deadline.
// A row opens the appointment card, where the deposit is decided; a decided deposit leaves the
// list by itself. A failure before any rows shows the failure with a retry, never "nothing".
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace brisq::shared {
class PendingDepositsFeed;
}

namespace brisq::app {
class LoadStates;
}

namespace brisq::app::deposits {

class PendingPrepaymentsScreen : public QWidget {
    Q_OBJECT
public:
    // feed: where the rows come from (taken over); nullptr: the signed-in user's salon on the
    // process's backend client.
    explicit PendingPrepaymentsScreen(shared::PendingDepositsFeed *feed = nullptr,
                                      QWidget *parent = nullptr);

    shared::PendingDepositsFeed *feed() const { return m_feed; }

private:
    void render();
    void renderList();
    void openCard(const QVariantMap &appointment);
    void close();

    shared::PendingDepositsFeed *m_feed;
    LoadStates *m_pages;
    QWidget *m_empty;
    QWidget *m_listPage;
    QVBoxLayout *m_list = nullptr;
};

} // namespace brisq::app::deposits
