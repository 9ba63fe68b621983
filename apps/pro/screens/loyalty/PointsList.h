#pragma once

// The clients' balances, painted rather than built of widgets so that a salon of thousands of
// clients lists at once: one row a client (avatar, name, balance) with an outlined "Utiliser" at
// the right when the balance is above 0. A click on that button reports the row; while the
// buttons are off (a deduction runs) they show disabled and report nothing.
#include "shared_lib/loyalty/LoyaltyPointsService.h"

#include <QAbstractListModel>
#include <QListView>

namespace brisq::app::loyalty {

class PointsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<shared::PointsBalance> rows);
    const QList<shared::PointsBalance> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<shared::PointsBalance> m_rows;
};

class PointsList : public QListView {
    Q_OBJECT
public:
    explicit PointsList(QWidget *parent = nullptr);

    PointsListModel *pointsModel() const { return m_model; }
    void setButtonsEnabled(bool enabled);
    bool buttonsEnabled() const { return m_buttonsEnabled; }
    // The "Utiliser" button of the row in viewport coordinates; empty without one.
    QRect useButtonRect(int row) const;

Q_SIGNALS:
    void useClicked(const shared::PointsBalance &row);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PointsListModel *m_model;
    bool m_buttonsEnabled = true;
};

} // namespace brisq::app::loyalty
