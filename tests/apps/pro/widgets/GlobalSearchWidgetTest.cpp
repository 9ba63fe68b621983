// The global search box over the real gateway: the debounce, the panel's states and the keys.
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"

#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"
#include "apps/pro/widgets/duruvav/GlobalSearchRow.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QTest>
#include <QUuid>

#include <algorithm>

using namespace brisq;
using namespace brisq::app;
using brisq::test::waitUntil;

namespace {

class GlobalSearchWidgetTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        service = std::make_unique<shared::GlobalSearchService>(pro.get());
        window.resize(900, 600);
        DuruvavGlobalSearch::Options o;
        o.ownerId = ownerId;
        o.service = service.get();
        o.onOpen = [this](const shared::GlobalSearchHit &hit) { opened.append(hit); };
        search = new DuruvavGlobalSearch(o, &window);
        search->move(600, 20);
        window.show();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int i = 1; i <= 3; ++i)
            insert("appointments",
                   QVariantMap{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"pro_id", ownerId},
                               {"client_id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"client_name", QStringLiteral("Maria %1").arg(i)},
                               {"service_name", "Coupe"},
                               {"status", "confirmed"},
                               {"appointment_date", now.addDays(i).toString(Qt::ISODateWithMs)}});
    }
    void type(const QString &text) { QTest::keyClicks(search->field()->input(), text); }
    void press(Qt::Key key) { QTest::keyClick(search->field()->input(), key); }
    int searches() const
    {
        int n = 0;
        for (const backend::HttpRequest &r : transport->requests)
            n += r.url.path().endsWith("/rest/v1/appointments");
        return n;
    }
    bool answered() const { return !search->isLoading(); }

    QWidget window;
    DuruvavGlobalSearch *search = nullptr;
    std::unique_ptr<shared::GlobalSearchService> service;
    QList<shared::GlobalSearchHit> opened;
};

} // namespace

TEST_F(GlobalSearchWidgetTest, OneCharacterAsksNothingAndQuickTypingSearchesOnceForTheLastText)
{
    type("M");
    QTest::qWait(DuruvavGlobalSearch::kDebounceMs + 100);
    EXPECT_EQ(searches(), 0);
    EXPECT_FALSE(search->isPanelShown());

    type("ar");
    type("i");
    EXPECT_TRUE(search->isPanelShown());
    EXPECT_TRUE(search->isLoading());
    EXPECT_EQ(searches(), 0); // still waiting for a pause
    ASSERT_TRUE(waitUntil([&] { return answered(); }, 5000));
    EXPECT_EQ(searches(), 1);
    // three clients and three appointments, all for "Mari"
    EXPECT_EQ(search->results().size(), 6);
    EXPECT_EQ(search->panel()->rows().size(), 6);

    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_FALSE(search->isPanelShown()); // below two characters
}

TEST_F(GlobalSearchWidgetTest, ArrowsWrapEnterOpensTheHighlightedHitEscapeClears)
{
    type("maria");
    ASSERT_TRUE(waitUntil([&] { return answered() && !search->results().isEmpty(); }, 5000));
    const int count = int(search->results().size());
    press(Qt::Key_Up); // from the first to the last
    EXPECT_EQ(search->panel()->highlighted(), count - 1);
    press(Qt::Key_Down); // and round again
    EXPECT_EQ(search->panel()->highlighted(), 0);
    press(Qt::Key_Down);
    const shared::GlobalSearchHit second = search->results().at(1);
    press(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().id, second.id);
    EXPECT_TRUE(search->field()->text().isEmpty());
    EXPECT_FALSE(search->isPanelShown());

    type("maria");
    ASSERT_TRUE(waitUntil([&] { return answered() && search->isPanelShown(); }, 5000));
    press(Qt::Key_Escape);
    EXPECT_TRUE(search->field()->text().isEmpty());
    EXPECT_FALSE(search->isPanelShown());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(GlobalSearchWidgetTest, AFailedSearchSaysSoAndTheNextKeySearchesAgain)
{
    transport->offline = true;
    type("maria");
    ASSERT_TRUE(waitUntil([&] { return answered(); }, 5000));
    EXPECT_TRUE(search->hasError());
    EXPECT_FALSE(search->panel()->message().isEmpty());
    EXPECT_TRUE(search->panel()->rows().isEmpty());

    transport->offline = false;
    type(" ");
    ASSERT_TRUE(waitUntil([&] { return answered(); }, 5000));
    EXPECT_FALSE(search->hasError());
    EXPECT_EQ(search->panel()->rows().size(), 6);
}

// The panel opens as tall as what it lists: each hit is whole in it and a click on it chooses
// it; the "no result" line is whole too.
TEST_F(GlobalSearchWidgetTest, ThePanelShowsEveryHitWholeAndAClickChoosesIt)
{
    window.resize(1440, 900);
    search->move(1100, 20);
    // As tall as it asks to be, and nothing of it cut off by the panel.
    const auto whole = [](const QWidget *w) {
        return w->isVisible() && w->height() >= w->sizeHint().height() &&
               w->visibleRegion() == QRegion(w->rect());
    };
    type("maria");
    ASSERT_TRUE(waitUntil([&] { return answered() && search->panel()->rows().size() == 6; }, 5000));
    const QList<GlobalSearchRow *> rows = search->panel()->rows();
    for (const GlobalSearchRow *row : rows)
        EXPECT_TRUE(whole(row)) << row->hit().title.toStdString() << " in a panel "
                                << search->panel()->height() << " high";

    GlobalSearchRow *last = rows.last();
    const QPoint at = last->mapTo(&window, last->rect().center());
    QWidget *under = window.childAt(at);
    ASSERT_TRUE(under == last || last->isAncestorOf(under));
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, at));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().id, last->hit().id);

    type("zz");
    ASSERT_TRUE(waitUntil([&] { return answered() && search->isPanelShown(); }, 5000));
    const QList<QLabel *> labels = search->panel()->findChildren<QLabel *>();
    const auto line = std::find_if(labels.cbegin(), labels.cend(), [&](const QLabel *label) {
        return label->text() == search->panel()->message();
    });
    ASSERT_NE(line, labels.cend());
    EXPECT_TRUE(whole(*line)) << "in a panel " << search->panel()->height() << " high";
}

TEST_F(GlobalSearchWidgetTest, NoMatchShowsTheEmptyLine)
{
    type("zz");
    ASSERT_TRUE(waitUntil([&] { return answered(); }, 5000));
    EXPECT_TRUE(search->results().isEmpty());
    EXPECT_TRUE(search->isPanelShown());
    EXPECT_FALSE(search->panel()->message().isEmpty());
}
