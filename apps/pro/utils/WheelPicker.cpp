#include "apps/pro/utils/WheelPicker.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/theme/AppFonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace brisq::app {

namespace {
constexpr double kDiameterRatio = 1.07;
constexpr double kMagnification = 1.05;
constexpr double kSqueeze = 1.1;
constexpr double kDragThreshold = 4;
} // namespace

WheelPicker::WheelPicker(int count, int initialIndex, QWidget *parent)
    : QWidget(parent)
    , m_count(qMax(1, count))
    , m_label([](int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); })
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setFixedWidth(60);
    setSelectedIndex(initialIndex);
}

void WheelPicker::setLabel(std::function<QString(int)> label)
{
    m_label = std::move(label);
    update();
}

QString WheelPicker::labelAt(int index) const
{
    return m_label ? m_label(index) : QString::number(index);
}

int WheelPicker::snapIndex(double offset, double extent, int count)
{
    if (count <= 0 || extent <= 0)
        return 0;
    const int nearest = int(std::lround(offset / extent));
    return std::clamp(nearest, 0, count - 1);
}

void WheelPicker::setSelectedIndex(int index)
{
    const int clamped = std::clamp(index, 0, m_count - 1);
    m_offset = clamped * kItemExtent;
    if (clamped != m_selected) {
        m_selected = clamped;
        Q_EMIT selectedChanged(m_selected);
    }
    setAccessibleDescription(labelAt(m_selected));
    update();
}

void WheelPicker::scrollTo(double offset)
{
    m_offset = std::clamp(offset, 0.0, (m_count - 1) * kItemExtent);
    const int current = snapIndex(m_offset, kItemExtent, m_count);
    if (current != m_selected) {
        m_selected = current;
        setAccessibleDescription(labelAt(m_selected));
        Q_EMIT selectedChanged(m_selected);
    }
    update();
}

void WheelPicker::settle()
{
    setSelectedIndex(snapIndex(m_offset, kItemExtent, m_count));
}

void WheelPicker::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double centerY = height() / 2.0;
    // The items lie on a drum: an item's distance from the middle becomes an angle, and its
    // projection gives its place and its height on screen.
    const double radius = height() * kDiameterRatio / 2.0;
    const QFont base = st::font::wheelValue.font();
    for (int i = 0; i < m_count; ++i) {
        const double distance = (i * kItemExtent - m_offset) * kSqueeze;
        const double angle = distance / radius;
        if (std::abs(angle) >= M_PI / 2)
            continue;
        const double y = centerY + radius * std::sin(angle);
        const double squash = std::cos(angle);
        const bool inBand = std::abs(i * kItemExtent - m_offset) < kItemExtent / 2;
        p.save();
        p.translate(width() / 2.0, y);
        const double scale = inBand ? kMagnification : 1.0;
        p.scale(scale, scale * squash);
        QColor ink = c.textPrimary;
        ink.setAlphaF(float(0.35 + 0.65 * squash * squash));
        p.setPen(ink);
        p.setFont(base);
        p.drawText(QRectF(-width() / 2.0, -kItemExtent / 2, width(), kItemExtent), Qt::AlignCenter,
                   labelAt(i));
        p.restore();
    }
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()).adjusted(2, centerY - 22, -2, -(centerY - 22)), 8);
}

void WheelPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_moved = false;
    m_pressY = event->position().y();
    m_pressOffset = m_offset;
    setCursor(Qt::ClosedHandCursor);
}

void WheelPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const double dy = event->position().y() - m_pressY;
    if (std::abs(dy) > kDragThreshold)
        m_moved = true;
    if (m_moved)
        scrollTo(m_pressOffset - dy);
}

void WheelPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    if (!m_moved) {
        // A tap on an item above or below the middle turns the wheel to it.
        const double fromCenter = event->position().y() - height() / 2.0;
        scrollTo(m_offset + fromCenter);
    }
    settle();
}

void WheelPicker::wheelEvent(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    if (steps != 0)
        setSelectedIndex(m_selected - steps);
    event->accept();
}

void WheelPicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        setSelectedIndex(m_selected - 1);
        break;
    case Qt::Key_Down:
        setSelectedIndex(m_selected + 1);
        break;
    case Qt::Key_PageUp:
        setSelectedIndex(m_selected - 5);
        break;
    case Qt::Key_PageDown:
        setSelectedIndex(m_selected + 5);
        break;
    case Qt::Key_Home:
        setSelectedIndex(0);
        break;
    case Qt::Key_End:
        setSelectedIndex(m_count - 1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

} // namespace brisq::app
