#include "platform/ui/PopupLayer.h"

namespace brisq::ui {

namespace {
constexpr int kGap = 4;
constexpr int kEdgeMargin = 8;
} // namespace

PopupLayer::PopupLayer(QWidget *content, const PopupOptions &options, QWidget *area)
    : Layer(options.dropdown ? LayerKind::Dropdown : LayerKind::Popup, content, area)
    , m_options(options)
{
    panel()->setCorners(6, 6);
    panel()->setBordered(true);
}

QRect PopupLayer::panelGeometry(const QRect &area) const
{
    const QRect room = area.adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
    const QSize hint = panel()->sizeHint();
    int width = hint.width();
    if (m_options.matchAnchorWidth)
        width = qMax(width, m_options.anchor.width());
    width = qMin(width, room.width());
    const int height = qMin(hint.height(), room.height());
    const QRect anchor = m_options.anchor;
    int y = anchor.bottom() + 1 + kGap;
    if (y + height > room.bottom() + 1 && anchor.top() - kGap - height >= room.top())
        y = anchor.top() - kGap - height; // no room below: open above
    y = qBound(room.top(), y, room.bottom() + 1 - height);
    const int x = qBound(room.left(), anchor.left(), room.right() + 1 - width);
    return QRect(x, y, qMax(0, width), qMax(0, height));
}

} // namespace brisq::ui
