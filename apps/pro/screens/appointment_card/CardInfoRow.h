#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QString>

namespace brisq::app {

// One row of facts: the icon, the label upper-cased taking the free width, the value on one
// line (cut with an ellipsis) and, when it can be tapped, a chevron; a line under it.
class CardInfoRow : public KitButton {
    Q_OBJECT
public:
    CardInfoRow(KitIcon icon, const QString &label, const QString &value, bool tappable,
                QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    bool tappable() const { return m_tappable; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitIcon m_icon;
    QString m_label;
    QString m_value;
    bool m_tappable;
};

} // namespace brisq::app
