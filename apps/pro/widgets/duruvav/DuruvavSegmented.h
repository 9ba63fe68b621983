#pragma once

#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

namespace brisq::app {

// Segments in a sunken rounded container: the selected one on the sky fill.
class DuruvavSegmented : public DuruvavChoiceRow {
    Q_OBJECT
public:
    DuruvavSegmented(const QList<DuruvavChoice> &segments, const QString &selected,
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    KitButton *makeButton(const DuruvavChoice &choice) override;
};

} // namespace brisq::app
