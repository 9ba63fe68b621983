#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBarQueue.h"
#include "platform/ui/TapToUnfocus.h"
#include "platform/ui/UiTheme.h"
#include "tests/platform/ui/UiTestWindow.h"
#include "tests/support/Async.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq::ui;
using brisq::test::SizedBox;
using brisq::test::UiTestWindow;

namespace {

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

void pressOutsidePanel(Layer *layer)
{
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace

TEST(BottomSheet, HeightIsBoundedByTheWindowAndWidthBy720)
{
    struct Case {
        QSize window;
        int expectedHeight;
        int expectedWidth;
    };
    const Case cases[] = {{{1200, 900}, 810, 720}, {{1200, 400}, 352, 720}, {{600, 900}, 810, 600}};
    for (const auto &c : cases) {
        UiTestWindow w(c.window);
        Presenter presenter(&w.window);
        auto task = presenter.showSheet(new SizedBox({2000, 5000}));
        Layer *sheet = w.host->topLayer();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->panel()->height(), c.expectedHeight) << c.window.height();
        EXPECT_EQ(sheet->panel()->width(), c.expectedWidth);
        EXPECT_EQ(sheet->panel()->geometry().bottom(), w.window.height() - 1);
        sheet->finish();
    }
    EXPECT_EQ(sheetMaxHeight(900), 810);
    EXPECT_EQ(sheetMaxHeight(400), 352);
}

TEST(BottomSheet, SmallContentKeepsItsHeightAndDraggableSheetsOpenAtTheirFraction)
{
    UiTestWindow w({1000, 900});
    Presenter presenter(&w.window);
    auto small = presenter.showSheet(new SizedBox({300, 200}));
    Layer *sheet = w.host->topLayer();
    EXPECT_LT(sheet->panel()->height(), 300);
    EXPECT_GE(sheet->panel()->height(), 200);
    sheet->finish();

    SheetOptions options;
    options.draggable = SheetExtent{0.75, 0.5, 0.95};
    auto dragged = presenter.showSheet(new SizedBox({300, 200}), options);
    EXPECT_EQ(w.host->topLayer()->panel()->height(), int(810 * 0.75));
    w.host->topLayer()->finish();
}

TEST(Layers, StackInOpeningOrderWithSnackBarsAboveEveryScrim)
{
    UiTestWindow w;
    Presenter presenter(&w.window);
    auto sheetTask = presenter.showSheet(new SizedBox({300, 300}));
    Layer *sheet = w.host->topLayer();
    // A dialog opened from inside the sheet lands above it.
    auto dialogTask = Presenter(sheet->content()).showDialog(new SizedBox({300, 100}));
    Layer *dialog = w.host->topLayer();
    presenter.showSnackBar(QStringLiteral("Enregistré"));
    // A widget the screen adds later stays under the layers.
    auto *late = new QWidget(&w.window);
    late->show();

    ASSERT_EQ(w.host->layers(), (QList<Layer *>{sheet, dialog}));
    const auto children = w.window.children();
    const auto *snack = w.host->snackBars()->current();
    ASSERT_NE(snack, nullptr);
    EXPECT_LT(children.indexOf(late), children.indexOf(sheet));
    EXPECT_LT(children.indexOf(sheet), children.indexOf(dialog));
    EXPECT_LT(children.indexOf(dialog), children.indexOf(snack));

    dialog->finish();
    EXPECT_EQ(w.host->topLayer(), sheet);
    sheet->finish();
    EXPECT_EQ(w.host->topLayer(), nullptr);
}

TEST(Layers, ResultsReachTheOpener)
{
    UiTestWindow w;
    Presenter presenter(&w.window);

    auto *content = new QPushButton(QStringLiteral("Choisir"));
    QObject::connect(content, &QPushButton::clicked, content,
                     [content]() { Layer::of(content)->finish(42); });
    auto picked = presenter.showSheet(content);
    QTest::mouseClick(content, Qt::LeftButton);
    EXPECT_EQ(brisq::test::await(std::move(picked)), QVariant(42));

    auto dismissed = presenter.showDialog(new SizedBox({300, 100}));
    QTest::keyClick(w.host->topLayer(), Qt::Key_Escape);
    EXPECT_FALSE(brisq::test::await(std::move(dismissed)).isValid());

    // The layer's content going away closes it with no value.
    auto *doomed = new SizedBox({300, 100});
    auto gone = presenter.showPanel(doomed);
    delete doomed;
    EXPECT_FALSE(brisq::test::await(std::move(gone)).isValid());
    EXPECT_EQ(w.host->topLayer(), nullptr);
}

TEST(Layers, DismissalFollowsTheFlagAndTheLeaveGuard)
{
    enum class Guard { None, Refuses, Agrees };
    enum class Gesture { Scrim, Escape };
    struct Case {
        bool dismissible;
        Guard guard;
        Gesture gesture;
        bool closes;
    };
    const Case cases[] = {
        {true, Guard::None, Gesture::Scrim, true},
        {true, Guard::None, Gesture::Escape, true},
        {false, Guard::None, Gesture::Scrim, false},
        {false, Guard::None, Gesture::Escape, false},
        {true, Guard::Refuses, Gesture::Scrim, false},
        {true, Guard::Refuses, Gesture::Escape, false},
        {true, Guard::Agrees, Gesture::Escape, true},
    };
    for (const auto &c : cases) {
        UiTestWindow w;
        auto *content = new SizedBox({300, 200});
        int asked = 0;
        if (c.guard != Guard::None) {
            const bool agrees = c.guard == Guard::Agrees;
            LeaveGuard::set(content, [&asked, agrees]() {
                ++asked;
                return answer(agrees);
            });
        }
        SheetOptions options;
        options.dismissible = c.dismissible;
        auto task = Presenter(&w.window).showSheet(content, options);
        Layer *sheet = w.host->topLayer();
        if (c.gesture == Gesture::Scrim)
            pressOutsidePanel(sheet);
        else
            QTest::keyClick(sheet, Qt::Key_Escape);
        QCoreApplication::processEvents();
        const int row = int(&c - cases);
        EXPECT_EQ(sheet->isFinished(), c.closes) << "case " << row;
        EXPECT_EQ(asked, c.guard != Guard::None && c.dismissible ? 1 : 0) << "case " << row;
        // Closing from code never asks the guard.
        sheet->finish(QStringLiteral("done"));
        EXPECT_EQ(brisq::test::await(std::move(task)),
                  c.closes ? QVariant() : QVariant(QStringLiteral("done")));
    }
}

TEST(Layers, DraggingASheetDownClosesItUnlessDragIsOff)
{
    for (const bool enableDrag : {true, false}) {
        UiTestWindow w;
        SheetOptions options;
        options.enableDrag = enableDrag;
        auto task = Presenter(&w.window).showSheet(new SizedBox({300, 300}), options);
        Layer *sheet = w.host->topLayer();
        QWidget *panel = sheet->panel();
        const QPoint start(panel->width() / 2, 10);
        QTest::mousePress(panel, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 200)),
                         panel->mapToGlobal(QPointF(start + QPoint(0, 200))), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(panel, &move);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, start + QPoint(0, 200));
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet->isFinished(), enableDrag);
        sheet->finish();
    }
}

TEST(Dialogs, ConfirmAnswersFromButtonsScrimAndTestHooks)
{
    UiTestWindow w;
    Presenter presenter(&w.window);
    const ConfirmRequest request{QStringLiteral("Supprimer ?"), QStringLiteral("Irréversible."),
                                 QStringLiteral("Supprimer"), QStringLiteral("Annuler"), true};

    struct Case {
        const char *button; // nullptr: a press on the scrim
        bool expected;
    };
    for (const Case c : {Case{"brisqDialogConfirm", true}, Case{"brisqDialogCancel", false},
                         Case{nullptr, false}}) {
        auto task = presenter.confirm(request);
        Layer *dialog = w.host->topLayer();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->kind(), LayerKind::Dialog);
        if (c.button)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(c.button)),
                              Qt::LeftButton);
        else
            pressOutsidePanel(dialog);
        EXPECT_EQ(brisq::test::await(std::move(task)), c.expected);
    }

    DialogTestHooks::reset();
    DialogTestHooks::answerNextConfirm(true);
    auto hooked = presenter.confirm(request);
    EXPECT_EQ(w.host->topLayer(), nullptr); // nothing shown
    EXPECT_TRUE(brisq::test::await(std::move(hooked)));
    ASSERT_EQ(DialogTestHooks::askedConfirms().size(), 1);
    EXPECT_EQ(DialogTestHooks::askedConfirms().first().title, request.title);
    DialogTestHooks::reset();
}

TEST(Dialogs, NonDismissibleConfirmIgnoresScrimAndEscape)
{
    UiTestWindow w;
    ConfirmRequest request{QStringLiteral("Patientez"), {}, QStringLiteral("OK"), {}};
    request.dismissible = false;
    auto task = Presenter(&w.window).confirm(request);
    Layer *dialog = w.host->topLayer();
    pressOutsidePanel(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isFinished());
    EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("brisqDialogCancel")), nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("brisqDialogConfirm")),
                      Qt::LeftButton);
    EXPECT_TRUE(brisq::test::await(std::move(task)));
}

TEST(Dialogs, InputReturnsTheTextOrNothing)
{
    UiTestWindow w;
    Presenter presenter(&w.window);
    const InputRequest request{QStringLiteral("Nom"), {},
                               QStringLiteral("Awa"), {},
                               QStringLiteral("OK"),  QStringLiteral("Annuler")};
    auto typed = presenter.input(request);
    auto *field = w.host->topLayer()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral(" Kone"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(brisq::test::await(std::move(typed)),
              std::optional<QString>(QStringLiteral("Awa Kone")));

    auto cancelled = presenter.input(request);
    QTest::keyClick(w.host->topLayer(), Qt::Key_Escape);
    EXPECT_EQ(brisq::test::await(std::move(cancelled)), std::nullopt);
}

// A bounded input stops at its length and counts what it holds: nothing is cut behind the
// user's back.
TEST(Dialogs, ABoundedInputCountsItsCharacters)
{
    UiTestWindow w;
    Presenter presenter(&w.window);
    InputRequest request;
    request.title = QStringLiteral("Signaler");
    request.confirmLabel = QStringLiteral("OK");
    request.maxLength = 5;
    auto typed = presenter.input(request);
    auto *field = w.host->topLayer()->findChild<QLineEdit *>();
    auto *counter = w.host->topLayer()->findChild<QLabel *>(QStringLiteral("brisqDialogCounter"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), QStringLiteral("0/5"));
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(counter->text(), QStringLiteral("3/5"));
    QTest::keyClicks(field, QStringLiteral("defg"));
    EXPECT_EQ(counter->text(), QStringLiteral("5/5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(brisq::test::await(std::move(typed)), std::optional<QString>(QStringLiteral("abcde")));
}

TEST(SnackBars, QueueOneAtATimeForFourSecondsAboveLayers)
{
    UiTestWindow w;
    Presenter presenter(&w.window);
    SnackBarQueue *queue = w.host->snackBars();
    presenter.showSnackBar(QStringLiteral("Premier"));
    presenter.showSnackBar(QStringLiteral("Second"), SnackTone::Danger);

    ASSERT_NE(queue->current(), nullptr);
    EXPECT_EQ(queue->current()->text(), QStringLiteral("Premier"));
    EXPECT_EQ(queue->current()->bar().durationMs, 4000);
    EXPECT_EQ(queue->pendingCount(), 1);
    // Floating: inset from the window's edges.
    EXPECT_GT(queue->current()->geometry().left(), 0);
    EXPECT_LT(queue->current()->geometry().bottom(), w.window.height() - 1);

    queue->hideCurrent(); // what its timer does after four seconds
    ASSERT_NE(queue->current(), nullptr);
    EXPECT_EQ(queue->current()->text(), QStringLiteral("Second"));
    EXPECT_EQ(queue->current()->backgroundColor(), UiTheme::style().error);
    EXPECT_EQ(queue->pendingCount(), 0);

    // A snack bar asked from inside a sheet still shows above the sheet.
    auto task = presenter.showSheet(new SizedBox({300, 300}));
    Layer *sheet = w.host->topLayer();
    const auto children = w.window.children();
    EXPECT_LT(children.indexOf(sheet), children.indexOf(queue->current()));
    queue->hideCurrent();
    EXPECT_EQ(queue->current(), nullptr);
    sheet->finish();
}

TEST(Focus, StaysInTheTopLayerAndComesBackWhenItCloses)
{
    UiTestWindow w;
    auto *layout = new QVBoxLayout(&w.window);
    auto *pageField = new QLineEdit(&w.window);
    layout->addWidget(pageField);
    pageField->show();
    pageField->setFocus();
    ASSERT_TRUE(pageField->hasFocus());
    EXPECT_FALSE(Presenter::modalHoldsFocus());

    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    auto *first = new QLineEdit(content);
    auto *second = new QLineEdit(content);
    inner->addWidget(first);
    inner->addWidget(second);
    auto task = Presenter(&w.window).showDialog(content);
    Layer *dialog = w.host->topLayer();

    EXPECT_TRUE(first->hasFocus());
    EXPECT_TRUE(Presenter::modalHoldsFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus()); // cycles inside the dialog
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_TRUE(second->hasFocus());

    pageField->setFocus(); // something under the dialog grabs the focus
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()) || dialog->hasFocus());

    dialog->finish();
    EXPECT_TRUE(pageField->hasFocus());
    EXPECT_FALSE(Presenter::modalHoldsFocus());
}

TEST(Focus, ASidePanelIsNotAModalForShortcuts)
{
    UiTestWindow w;
    auto *content = new QLineEdit;
    auto task = Presenter(&w.window).showPanel(content);
    EXPECT_TRUE(content->hasFocus());
    EXPECT_FALSE(Presenter::modalHoldsFocus());
    EXPECT_EQ(w.host->topLayer()->panel()->height(), w.window.height());
    w.host->topLayer()->finish();
}

TEST(Popups, OpenBelowTheirAnchorOrAboveWhenThereIsNoRoom)
{
    UiTestWindow w({800, 600});
    auto *top = new QPushButton(QStringLiteral("Trier"), &w.window);
    top->setGeometry(100, 50, 120, 30);
    auto *bottom = new QPushButton(QStringLiteral("Filtrer"), &w.window);
    bottom->setGeometry(100, 540, 120, 30);
    top->show();
    bottom->show();
    Presenter presenter(&w.window);

    auto below = presenter.showPopup(new SizedBox({200, 150}), top);
    Layer *popup = w.host->topLayer();
    EXPECT_EQ(popup->kind(), LayerKind::Popup);
    EXPECT_GT(popup->panel()->geometry().top(), top->geometry().bottom());
    pressOutsidePanel(popup);
    EXPECT_FALSE(brisq::test::await(std::move(below)).isValid());

    PopupOptions options;
    options.dropdown = true;
    options.matchAnchorWidth = true;
    auto above = presenter.showPopup(new SizedBox({60, 150}), bottom, options);
    popup = w.host->topLayer();
    EXPECT_EQ(popup->kind(), LayerKind::Dropdown);
    EXPECT_LT(popup->panel()->geometry().bottom(), bottom->geometry().top());
    EXPECT_EQ(popup->panel()->width(), 120);
    EXPECT_TRUE(Presenter::modalHoldsFocus());
    popup->finish();
}

TEST(Presenter, WithoutAnOverlayAreaResolvesAtOnceWithNoValue)
{
    QWidget orphan;
    QPointer<QWidget> content = new SizedBox({10, 10});
    auto task = Presenter(&orphan).showSheet(content);
    EXPECT_TRUE(content.isNull());
    EXPECT_FALSE(brisq::test::await(std::move(task)).isValid());
}

TEST(Focus, APressOutsideTheFocusedTextFieldTakesItsFocusAway)
{
    TapToUnfocus::install();
    UiTestWindow w;
    auto *layout = new QVBoxLayout(&w.window);
    auto *name = new QLineEdit(&w.window);
    auto *phone = new QLineEdit(&w.window);
    auto *caption = new QLabel(QStringLiteral("Nom"), &w.window);
    for (QWidget *widget : {static_cast<QWidget *>(name), static_cast<QWidget *>(phone),
                            static_cast<QWidget *>(caption)}) {
        layout->addWidget(widget);
        widget->show();
    }
    name->setFocus();
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_TRUE(name->hasFocus()); // a press inside keeps it
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    QTest::mouseClick(phone, Qt::LeftButton);
    EXPECT_TRUE(phone->hasFocus()); // another field simply takes it
}
