#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/ThemedLabel.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/common/AppLoader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString styleColor(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name());
}

} // namespace

// The states follow one another as a screen asks; a content set again replaces the one before,
// which leaves the stack at once and is deleted later (it may hold the button being clicked).
TEST(LoadStatesTest, ShowsOneStateAtATimeAndReplacesItsContent)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    int retried = 0;
    LoadStates states([&] { ++retried; });
    EXPECT_TRUE(states.showsLoading()) << "the loader shows first";
    EXPECT_EQ(states.currentWidget(), states.loader());
    EXPECT_FALSE(states.showsEmpty()) << "no empty page was given";
    EXPECT_FALSE(states.showsContent()) << "no content was given";

    states.showError();
    EXPECT_TRUE(states.showsError());
    ASSERT_NE(states.errorView()->titleLabel(), nullptr) << "the full error form by default";
    states.errorView()->retryButton()->click();
    EXPECT_EQ(retried, 1);

    auto *empty = new QLabel(QStringLiteral("Rien"));
    states.setEmptyPage(empty);
    states.showEmpty();
    EXPECT_TRUE(states.showsEmpty());
    EXPECT_EQ(states.currentWidget(), empty);

    QPointer<QWidget> first = new QWidget;
    states.setContent(first);
    states.showContent();
    EXPECT_TRUE(states.showsContent());
    EXPECT_EQ(states.currentWidget(), first.data());

    auto *second = new QWidget;
    states.setContent(second);
    EXPECT_EQ(states.indexOf(first), -1) << "the old content leaves the stack at once";
    EXPECT_TRUE(first && first->isHidden());
    states.showContent();
    EXPECT_EQ(states.currentWidget(), second);
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull()) << "the old content is deleted";
    EXPECT_EQ(states.content(), second);

    states.showLoading();
    EXPECT_TRUE(states.showsLoading());
    EXPECT_FALSE(states.showsContent());
}

TEST(LoadStatesTest, CompactErrorHasNoTitle)
{
    LoadStates states([] {}, true);
    states.showError();
    EXPECT_EQ(states.errorView()->titleLabel(), nullptr);
    EXPECT_EQ(states.errorView()->messageLabel()->text(), LoadErrorView::message());
}

// Emptying a layout takes every item, those of nested layouts too: their widgets disappear at
// once and are deleted later.
TEST(LayoutClearingTest, EmptiesNestedLayoutsAndHidesTheirWidgetsAtOnce)
{
    QWidget holder;
    auto *column = new QVBoxLayout(&holder);
    QPointer<QLabel> top = new QLabel(QStringLiteral("top"));
    column->addWidget(top);
    auto *row = new QHBoxLayout;
    QPointer<QPushButton> nested = new QPushButton(QStringLiteral("nested"));
    row->addWidget(nested);
    column->addLayout(row);
    holder.show();
    ASSERT_TRUE(nested->isVisible());

    clearLayout(column);
    EXPECT_EQ(column->count(), 0);
    EXPECT_TRUE(top->isHidden());
    EXPECT_TRUE(nested->isHidden()) << "a nested layout's widget goes too";
    runDeferredDeletes();
    EXPECT_TRUE(top.isNull());
    EXPECT_TRUE(nested.isNull());
}

// A themed label takes its colour now and again after each theme change, whether the colour is
// a role of the theme or a pick from its colours.
TEST(ThemedLabelTest, FollowsTheThemeInForce)
{
    ThemeProvider theme;
    theme.setDark(false);
    theme.finishBlend();
    QLabel *role = themedLabel(QStringLiteral("rôle"), st::font::body, &AppThemeColors::textSecondary);
    QLabel picked;
    const ColorPick danger = [](const AppThemeColors &c) { return c.danger; };
    setThemedTextColor(&picked, danger);
    EXPECT_TRUE(role->styleSheet().contains(styleColor(AppThemeColors::light().textSecondary)));
    EXPECT_TRUE(picked.styleSheet().contains(styleColor(AppThemeColors::light().danger)));

    theme.setDark(true);
    theme.finishBlend();
    EXPECT_TRUE(role->styleSheet().contains(styleColor(AppThemeColors::dark().textSecondary)))
        << role->styleSheet().toStdString();
    EXPECT_TRUE(picked.styleSheet().contains(styleColor(AppThemeColors::dark().danger)));

    theme.setDark(false); // the next tests expect the light theme
    theme.finishBlend();
    delete role;
}
