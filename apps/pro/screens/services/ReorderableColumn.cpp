/*
 * Draws the drag handles and runs the drag-to-reorder column. `setLines` installs the column as an
 * event filter on each handle. A left press starts a drag at that handle's index, mouse moves
 * update the drop y and repaint, and a release computes the target with `dropIndex` and emits
 * `moved` when it differs. `paintEvent` draws the drop mark while a drag is active. The handle at
 * index i is taken to belong to line i.
 */
#include "apps/pro/screens/services/ReorderableColumn.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LayoutClearing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

// The handle's number of horizontal strokes.
constexpr int kStrokes = 3;

} // namespace

DragHandle::DragHandle(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    // The handle has an empty tooltip.
    setToolTip(QString());
}

QSize DragHandle::sizeHint() const
{
    // The handle is a square with a side of `handleWidth`.
    return {st::services.handleWidth, st::services.handleWidth};
}

void DragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppThemeColors::of(this).textDisabled, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = QRectF(rect()).center();
    // Each stroke spans `handleLine`, centred horizontally on the handle.
    const double half = st::services.handleLine / 2.0;
    for (int i = 0; i < kStrokes; ++i) {
        // For i = 0, 1, 2 the strokes sit at centre −4, centre and centre +4 pixels.
        const double y = centre.y() + (i - 1) * 4.0;
        p.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
}

ReorderableColumn::ReorderableColumn(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(st::services.listGap);
}

void ReorderableColumn::setLines(const QList<QWidget *> &lines, const QList<DragHandle *> &handles)
{
    // Resets the drag state as well, so a rebuild that happens during or right after a drag starts
    // clean.
    clearLayout(m_column);
    m_lines = lines;
    m_handles = handles;
    m_dragFrom = -1;
    m_dropY = -1;
    for (QWidget *line : lines)
        m_column->addWidget(line);
    for (DragHandle *handle : handles)
        handle->installEventFilter(this);
}

int ReorderableColumn::dropIndex(int from, int y) const
{
    int index = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (i != from && m_lines.at(i)->geometry().center().y() < y)
            ++index;
    }
    return index;
}

bool ReorderableColumn::eventFilter(QObject *watched, QEvent *event)
{
    // Events from anything that is not a registered handle get −1 and pass through to the base
    // filter.
    const int handle = int(m_handles.indexOf(qobject_cast<DragHandle *>(watched)));
    const QEvent::Type type = event->type();
    if (handle < 0 || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                       type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // Only the left button starts a drag; other buttons fall through to the base filter.
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragFrom = handle;
        // `mapFromGlobal` converts the position into column coordinates, the same coordinates as
        // the line geometry that `dropIndex` compares against.
        m_dropY = mapFromGlobal(mouse->globalPosition().toPoint()).y();
        update();
        // Returning true consumes the event, so the handle itself never sees it.
        return true;
    case QEvent::MouseMove:
        // Moves without an active drag are left to the base filter.
        if (m_dragFrom < 0)
            break;
        m_dropY = mapFromGlobal(mouse->globalPosition().toPoint()).y();
        update();
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_dragFrom < 0)
            break;
        const int from = m_dragFrom;
        const int to = dropIndex(from, mapFromGlobal(mouse->globalPosition().toPoint()).y());
        // The drag state is cleared before the signal because a receiver such as
        // `GroupOrderSheet::move` rebuilds the lines through `setLines`.
        m_dragFrom = -1;
        m_dropY = -1;
        update();
        // Releasing a line in its own place emits nothing.
        if (to != from)
            Q_EMIT moved(from, to);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderableColumn::paintEvent(QPaintEvent *)
{
    // No mark is drawn without an active drag.
    if (m_dragFrom < 0 || m_lines.isEmpty())
        return;
    // The mark sits above the line that would follow the dropped one, or under the last.
    const int to = dropIndex(m_dragFrom, m_dropY);
    // The dragged line is removed so that `to` indexes the same list that `dropIndex` counted.
    QList<QWidget *> others = m_lines;
    others.removeAt(m_dragFrom);
    // The mark goes half a gap above `others[to]`, or half a gap below the last line when `to`
    // equals the size. A column with a single line has no others and puts the mark at 0.
    const int y = to < others.size() ? others.at(to)->geometry().top() - st::services.listGap / 2
                  : others.isEmpty()
                      ? 0
                      : others.last()->geometry().bottom() + st::services.listGap / 2;
    QPainter p(this);
    // Fills a full-width bar, `dropLine` high and centred on y, in the theme's `sky` colour.
    p.fillRect(QRect(0, y - st::services.dropLine / 2, width(), st::services.dropLine),
               AppThemeColors::of(this).sky);
}

} // namespace brisq::app::services
