#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

namespace brisq::app {

// Segments in a sunken rounded container: the selected one on the sky fill (st::segmented).
class DuruvavSegmented : public DuruvavChoiceRow {
    Q_OBJECT
public:
    DuruvavSegmented(const QList<DuruvavChoice> &segments, const QString &selected,
                     QWidget *parent = nullptr, const st::SegmentedStyle &style = st::segmented);
    const st::SegmentedStyle &style() const { return *m_style; }

protected:
    void paintEvent(QPaintEvent *event) override;
    KitButton *makeButton(const DuruvavChoice &choice) override;

private:
    const st::SegmentedStyle *m_style;
};

} // namespace brisq::app
