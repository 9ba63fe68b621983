// The mouse wheel over a form's drop-downs and spin fields: it scrolls the form unless the
// field holds the focus, so a value never changes unseen under a passing pointer.
#include "platform/ui/WheelNeedsFocus.h"

#include "tests/platform/ui/UiTestWindow.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace brisq::ui;
using brisq::test::SizedBox;
using brisq::test::UiTestWindow;

namespace {

// One notch of the wheel over the middle of the widget: down (towards the user) or up.
void turnWheelOver(QWidget *widget, bool down = true)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPoint notch(0, down ? -120 : 120);
    QWheelEvent turn(centre, widget->mapToGlobal(centre), QPoint(), notch, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
}

} // namespace

TEST(Focus, AWheelOverAnUnfocusedValueFieldScrollsTheFormInstead)
{
    WheelNeedsFocus::install();
    UiTestWindow w({400, 300});
    auto *scroll = new QScrollArea(&w.window);
    scroll->resize(400, 300);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    auto *hours = new QComboBox(form);
    for (int h = 0; h < 24; ++h)
        hours->addItem(QString::number(h) + QStringLiteral(" h"));
    auto *minutes = new QSpinBox(form);
    minutes->setRange(0, 55);
    minutes->setValue(10);
    column->addWidget(hours);
    column->addWidget(minutes);
    column->addWidget(new SizedBox({300, 1200}, form));
    scroll->setWidget(form);
    scroll->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(hours->focusPolicy(), Qt::StrongFocus) << "the wheel gives no focus";
    EXPECT_EQ(minutes->focusPolicy(), Qt::StrongFocus);

    for (QWidget *field : {static_cast<QWidget *>(hours), static_cast<QWidget *>(minutes)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->clearFocus();
        const int scrolled = scroll->verticalScrollBar()->value();
        turnWheelOver(field);
        EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << "the form scrolls";
    }
    EXPECT_EQ(hours->currentIndex(), 0);
    EXPECT_EQ(minutes->value(), 10);

    // Focused, the field takes the wheel.
    hours->setFocus();
    turnWheelOver(hours);
    EXPECT_EQ(hours->currentIndex(), 1);
    minutes->setFocus();
    turnWheelOver(minutes, false);
    EXPECT_EQ(minutes->value(), 11);
}
