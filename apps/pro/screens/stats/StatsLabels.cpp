#include "apps/pro/screens/stats/StatsLabels.h"

#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QPainter>

namespace brisq::app::statsui {

QLabel *label(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*role,
              QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    kit::onThemeChanged(label,
                        [label, role] { setLabelTextColor(label, AppThemeColors::of(label).*role); });
    return label;
}

Rule::Rule(QColor AppThemeColors::*role, QWidget *parent)
    : QWidget(parent)
    , m_role(role)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Rule::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).*m_role);
}

} // namespace brisq::app::statsui
