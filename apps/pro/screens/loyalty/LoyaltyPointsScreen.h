#pragma once

#include "shared_lib/loyalty/LoyaltyPointsService.h"

#include <QCoroTask>
#include <QList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

namespace brisq::app {
class LoadStates;
}

namespace brisq::app::loyalty {

class PointsList;

// "Points des clients": every client of the salon holding points with the balance, and the
// deduction of points for one of them (a reward of the catalogue the balance covers, or any
// number of points with a note). One deduction runs at a time: while it does, no other can be
// asked. A refused or failed deduction says why and leaves the balances shown as they were. A
// read that fails while balances are shown keeps them, under the failure and its retry; with
// none shown, the failure takes the page.
class LoyaltyPointsScreen : public QWidget {
    Q_OBJECT
public:
    // What the screen reads and asks; the defaults are LoyaltyPointsService's.
    struct Sources {
        std::function<QCoro::Task<QList<shared::PointsBalance>>(QString)> balances;
        std::function<QCoro::Task<QVariantList>(QString)> catalogue;
        std::function<QCoro::Task<int>(QString, int, QString)> redeem;
    };

    // proId: the salon owner's id, whose clients are listed.
    explicit LoyaltyPointsScreen(QString proId, Sources sources = {}, QWidget *parent = nullptr);

    bool isLoading() const { return !m_rows.has_value(); }
    bool loadFailed() const { return m_failed; }
    bool isRedeeming() const { return m_redeeming; }
    const std::optional<QList<shared::PointsBalance>> &rows() const { return m_rows; }
    const QVariantList &catalogue() const { return m_catalogue; }
    PointsList *pointsList() const { return m_list; }
    // Whether the client's row offers "Utiliser" now: points to spend and no deduction running.
    bool offersUse(const QString &clientId) const;

    // Loads the balances and the catalogue again (also the retry).
    QCoro::Task<void> load();
    // The bar's refresh action, and the retry of a failure over kept balances: loads them again
    // while the balances shown stay until the new ones arrive (from the error page, as load()).
    // A deduction ends with it.
    QCoro::Task<void> refresh();
    // "Utiliser": asks the deduction dialog, then deducts what it answered.
    QCoro::Task<void> showRedeemDialog(shared::PointsBalance row);
    // Deducts for the client what the dialog asked; nothing when the points are not above 0 or
    // a deduction is already running. Finishes when the deduction (and the reload after it) has
    // ended.
    QCoro::Task<void> redeem(shared::PointsBalance row, shared::RedeemRequest request);

private:
    QCoro::Task<void> reload(bool keepShown);
    void render();
    void setRedeeming(bool redeeming);

    QString m_proId;
    Sources m_sources;
    std::optional<QList<shared::PointsBalance>> m_rows;
    QVariantList m_catalogue;
    bool m_failed = false;
    bool m_redeeming = false;
    int m_generation = 0;

    LoadStates *m_pages;
    QWidget *m_empty;
    QWidget *m_listPage;
    QWidget *m_refreshError; // the failure over the balances kept
    PointsList *m_list;
};

} // namespace brisq::app::loyalty
