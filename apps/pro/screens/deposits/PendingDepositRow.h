#pragma once

// One open deposit of the list: the client and the amount, the service and the start, then
// where the deposit stands (the proof to check, or the client's deadline). Tapped as a whole.
#include "apps/pro/widgets/common/CardTapRow.h"

#include <QVariantMap>

namespace brisq::app::deposits {

class PendingDepositRow : public CardTapRow {
    Q_OBJECT
public:
    PendingDepositRow(const QVariantMap &appointment, bool toReview, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app::deposits
