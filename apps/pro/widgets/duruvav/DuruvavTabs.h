#pragma once

#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

namespace brisq::app {

// Text tabs with a two-pixel underline in sky under the selected one.
class DuruvavTabs : public DuruvavChoiceRow {
    Q_OBJECT
public:
    DuruvavTabs(const QList<DuruvavChoice> &tabs, const QString &selected,
                QWidget *parent = nullptr);

protected:
    KitButton *makeButton(const DuruvavChoice &choice) override;
};

} // namespace brisq::app
