/*
 * Checks that a ReorderableColumn emits moved only after a press, move and release on one line's
 * drag handle. Enter, leave, hover and repaint events sent to the same handle do not trigger it.
 * The Column fixture builds three 40-pixel lines, each holding one DragHandle, inside a shown 200
 * by 200 window. Its mouse() helper takes a y position in column coordinates and sends the event
 * straight to a handle.
 */
#include "apps/pro/screens/services/ReorderableColumn.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using brisq::app::services::DragHandle;
using brisq::app::services::ReorderableColumn;

namespace {

// Three lines of 40 pixels, each led by its handle.
struct Column {
    QWidget window;
    ReorderableColumn *column = new ReorderableColumn(&window);
    QList<DragHandle *> handles;

    Column()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(column);
        QList<QWidget *> lines;
        for (int i = 0; i < 3; ++i) {
            auto *line = new QWidget;
            line->setFixedHeight(40);
            auto *row = new QVBoxLayout(line);
            auto *handle = new DragHandle;
            row->addWidget(handle);
            lines << line;
            handles << handle;
        }
        column->setLines(lines, handles);
        window.resize(200, 200);
        window.show();
        // Processing events once lets the layout give the column and its lines their real geometry
        // before any coordinates are mapped.
        QCoreApplication::processEvents();
    }

    void mouse(QEvent::Type type, DragHandle *handle, int columnY)
    {
        // The column point goes through global coordinates into the handle's own frame, so a move
        // can land far outside the handle, here at the column's bottom.
        const QPointF global = column->mapToGlobal(QPointF(10, columnY));
        const QPointF local = handle->mapFromGlobal(global);
        // A release reports no buttons still held; a press or move reports the left button held.
        QMouseEvent event(type, local, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    }
};

} // namespace

// A handle held and let go under the last line moves its line there; the other events a handle
// receives (hover, focus, wheel, paint...) are not mouse presses and change nothing.
TEST(ReorderableColumnTest, OnlyMouseEventsOfAHandleMoveItsLine)
{
    Column c;
    QSignalSpy moved(c.column, &ReorderableColumn::moved);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(c.handles[0], &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(c.handles[0], &leave);
    QEvent hover(QEvent::HoverMove);
    QCoreApplication::sendEvent(c.handles[0], &hover);
    c.handles[0]->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.count(), 0);

    // With three 40-pixel lines, any y at the column's last pixel lies below the middle of the
    // last line, so the drop targets index 2.
    const int bottom = c.column->height() - 1; // below every line's middle
    c.mouse(QEvent::MouseButtonPress, c.handles[0], 5);
    c.mouse(QEvent::MouseMove, c.handles[0], bottom);
    c.mouse(QEvent::MouseButtonRelease, c.handles[0], bottom);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 0);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 2);
}
