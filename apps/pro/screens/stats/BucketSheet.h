#pragma once

// The sheet a bar of the revenue detail opens: the bucket's title upper-cased, its total, and
// the total of each day inside it ("lundi 07 janvier").
#include "shared_lib/stats/DetailBuckets.h"

#include <QWidget>

namespace brisq::app {

class BucketSheet : public QWidget {
    Q_OBJECT
public:
    BucketSheet(const QString &title, double total, const QList<shared::stats::DayTotal> &days,
                QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
