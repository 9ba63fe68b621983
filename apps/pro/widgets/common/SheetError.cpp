#include "apps/pro/widgets/common/SheetError.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app {

SheetError::SheetError(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(message, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14 + 17 + 10, 12, 14, 12);
    m_label->setWordWrap(true);
    m_label->setFont(st::font::bodySmall.font());
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_label, 1, Qt::AlignTop);
    setAccessibleName(message);
    kit::onThemeChanged(this, [this]() {
        m_label->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppThemeColors::of(this).danger.name()));
    });
}

QString SheetError::message() const
{
    return m_label->text();
}

void SheetError::setMessage(const QString &message)
{
    m_label->setText(message);
    setAccessibleName(message);
}

void SheetError::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.danger, 1));
    p.setBrush(c.dangerContainer);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    paintKitIcon(p, KitIcon::WarningFilled, QRectF(14, 12 + 1, 17, 17), c.danger);
}

} // namespace brisq::app
