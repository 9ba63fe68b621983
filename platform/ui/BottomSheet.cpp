#include "platform/ui/BottomSheet.h"

#include "platform/ui/UiTheme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::ui {

namespace {

constexpr int kHandleArea = 24;
constexpr int kHandleWidth = 36;
constexpr int kHandleHeight = 4;
constexpr qreal kTopRadius = 24;
constexpr double kCloseDragShare = 0.3; // a fixed sheet closes when dragged this far down

class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("brisqDragHandle"));
        setFixedHeight(kHandleArea);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF bar((width() - kHandleWidth) / 2.0, 10, kHandleWidth, kHandleHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(UiTheme::style().sheetHandle);
        p.drawRoundedRect(bar, 2, 2);
    }
};

} // namespace

int sheetMaxHeight(int areaHeight)
{
    return qMax(0, qMin(int(areaHeight * 0.9), areaHeight - 48));
}

BottomSheet::BottomSheet(QWidget *content, const SheetOptions &options, QWidget *area)
    : Layer(LayerKind::Sheet, content, area)
    , m_options(options)
{
    setDismissible(options.dismissible);
    panel()->setCorners(kTopRadius, 0);
    if (options.showDragHandle) {
        auto *handle = new DragHandle(panel());
        panelLayout()->insertWidget(0, handle);
        handle->installEventFilter(this);
    }
    if (options.draggable)
        m_extent =
            qBound(options.draggable->min, options.draggable->initial, options.draggable->max);
    panel()->installEventFilter(this);
}

QRect BottomSheet::panelGeometry(const QRect &area) const
{
    const int width = qMin(m_options.maxWidth, area.width());
    const int bound = sheetMaxHeight(area.height());
    int height = 0;
    if (m_options.draggable) {
        height = int(bound * m_extent);
    } else {
        QWidget *body = panel();
        const int natural =
            body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
        const int cap = m_options.scrollControlled ? bound : qMin(bound, area.height() * 9 / 16);
        height = qMin(natural, cap);
    }
    height = qMax(0, qMin(height, bound));
    return QRect(area.left() + (area.width() - width) / 2,
                 area.bottom() + 1 - height + m_dragOffset, width, height);
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Presses that the content leaves unhandled reach the panel: those drag the sheet.
    if (watched != panel() && watched->objectName() != QLatin1String("brisqDragHandle"))
        return Layer::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragStartY = qRound(mouse->globalPosition().y());
            m_dragStartExtent = m_extent;
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragStartY) {
            dragBy(qRound(static_cast<QMouseEvent *>(event)->globalPosition().y()) - *m_dragStartY);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragStartY) {
            endDrag();
            return true;
        }
        break;
    default:
        break;
    }
    return Layer::eventFilter(watched, event);
}

void BottomSheet::dragBy(int dy)
{
    if (m_options.draggable) {
        const int bound = qMax(1, sheetMaxHeight(height()));
        const auto &extent = *m_options.draggable;
        const double lowest = m_options.enableDrag && extent.closeBelowMin ? 0.0 : extent.min;
        m_extent = qBound(lowest, m_dragStartExtent - double(dy) / bound, extent.max);
    } else if (m_options.enableDrag) {
        m_dragOffset = qMax(0, dy);
    }
    relayout();
}

void BottomSheet::endDrag()
{
    m_dragStartY.reset();
    bool close = false;
    if (m_options.draggable) {
        const auto &extent = *m_options.draggable;
        close = m_options.enableDrag && extent.closeBelowMin && m_extent < extent.min;
        m_extent = qMax(m_extent, extent.min);
    } else {
        close = m_options.enableDrag && m_dragOffset > panel()->height() * kCloseDragShare;
        m_dragOffset = 0;
    }
    relayout();
    if (close)
        requestClose();
}

} // namespace brisq::ui
