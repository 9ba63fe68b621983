#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

namespace brisq::app {

// Text tabs with a two-pixel underline in sky under the selected one (st::tabs).
class DuruvavTabs : public DuruvavChoiceRow {
    Q_OBJECT
public:
    DuruvavTabs(const QList<DuruvavChoice> &tabs, const QString &selected,
                QWidget *parent = nullptr, const st::TabsStyle &style = st::tabs);
    const st::TabsStyle &style() const { return *m_style; }

protected:
    KitButton *makeButton(const DuruvavChoice &choice) override;

private:
    const st::TabsStyle *m_style;
};

} // namespace brisq::app
