#include "platform/ui/DialogLayer.h"

namespace brisq::ui {

namespace {
constexpr int kInsetX = 40;
constexpr int kInsetY = 24;
} // namespace

DialogLayer::DialogLayer(QWidget *content, const DialogOptions &options, QWidget *area)
    : Layer(LayerKind::Dialog, content, area)
    , m_options(options)
{
    setDismissible(options.dismissible);
    panel()->setCorners(8, 8);
    panel()->setBordered(true);
}

QRect DialogLayer::panelGeometry(const QRect &area) const
{
    const QRect room = area.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
    const QSize hint = panel()->sizeHint();
    const int width =
        qMin(room.width(), qBound(m_options.minWidth, hint.width(), m_options.maxWidth));
    const int natural =
        panel()->hasHeightForWidth() ? panel()->heightForWidth(width) : hint.height();
    const int height = qMin(room.height(), natural);
    return QRect(area.left() + (area.width() - width) / 2,
                 area.top() + (area.height() - height) / 2, qMax(0, width), qMax(0, height));
}

} // namespace brisq::ui
