// The global search box over the real gateway: the debounce, the panel's states and the keys.
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"

#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"
#include "apps/pro/widgets/duruvav/GlobalSearchRow.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/WaitUntil.h"

#include <QTest>
#include <QUuid>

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

TEST_F(GlobalSearchWidgetTest, NoMatchShowsTheEmptyLine)
{
    type("zz");
    ASSERT_TRUE(waitUntil([&] { return answered(); }, 5000));
    EXPECT_TRUE(search->results().isEmpty());
    EXPECT_TRUE(search->isPanelShown());
    EXPECT_FALSE(search->panel()->message().isEmpty());
}
