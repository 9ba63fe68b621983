#include "apps/pro/widgets/duruvav/DuruvavInkPanel.h"

#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace brisq::app {

DuruvavInkPanel::DuruvavInkPanel(QWidget *child, QMargins padding, std::function<void()> onTap,
                                 QWidget *parent, const st::InkPanelStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_child(child)
    , m_onTap(std::move(onTap))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    if (m_child)
        layout->addWidget(m_child);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

InkPalette DuruvavInkPanel::palette()
{
    const auto &c = AppThemeColors::of();
    const QColor positive(0x8F, 0xC0, 0xA9);
    if (kit::isDark())
        return {c.surface, c.border, c.textPrimary, c.textSecondary, positive};
    return {c.ink, kit::withAlpha(Qt::white, 0.18), QColor(0xFF, 0xFD, 0xF9),
            QColor(0xED, 0xE0, 0xCB), positive};
}

void DuruvavInkPanel::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal corner = m_style->radius;
    QPainterPath shape;
    shape.addRoundedRect(box, corner, corner);
    if (kit::isDark()) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.surface);
        p.drawPath(shape);
        p.setPen(QPen(c.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    } else {
        p.setClipPath(shape);
        // The sun rises from below the card: centre at alignment (0, 1.35), radius 1.5 of the
        // longer half-side.
        const QPointF centre(box.center().x(), box.center().y() + 1.35 * box.height() / 2);
        const double radius = 1.5 * qMax(box.width(), box.height()) / 2;
        QRadialGradient sunrise(centre, radius);
        sunrise.setColorAt(0, QColor(0xE8, 0x76, 0x1A));
        sunrise.setColorAt(0.24, QColor(0xC4, 0x50, 0x1A));
        sunrise.setColorAt(0.52, QColor(0x8E, 0x2F, 0x12));
        sunrise.setColorAt(0.78, QColor(0x52, 0x23, 0x1C));
        sunrise.setColorAt(1, QColor(0x33, 0x26, 0x23));
        p.fillRect(box, sunrise);
        const QRectF glowBox(-70, -96, 265, 265);
        QRadialGradient glow(glowBox.center(), glowBox.width() / 2);
        glow.setColorAt(0, kit::withAlpha(QColor(0xFF, 0xC9, 0x3C), 0.46));
        glow.setColorAt(0.38, kit::withAlpha(QColor(0xFF, 0x8A, 0x1F), 0.30));
        glow.setColorAt(0.76, kit::withAlpha(c.ink, 0));
        glow.setColorAt(1, kit::withAlpha(c.ink, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(glowBox);
    }
    if (m_onTap && hasFocus()) {
        p.setClipping(false);
        kit::paintFocusRing(p, box, corner);
    }
}

void DuruvavInkPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

void DuruvavInkPanel::keyPressEvent(QKeyEvent *event)
{
    if (m_onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                    event->key() == Qt::Key_Enter)) {
        m_onTap();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QLabel *inkPanelText(const QString &text, const st::FontStyle &font, QColor InkPalette::*role,
                     QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    kit::onThemeChanged(label, [label, role] {
        setLabelTextColor(label, DuruvavInkPanel::palette().*role);
    });
    return label;
}

} // namespace brisq::app
