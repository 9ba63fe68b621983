/*
 * Tests the shared widgets: empty-state and load-error views, the discard-changes confirmation,
 * the sheet scroll area's painting, the framed avatar, and the drop-down field. The fixture sets
 * the "ci" market so French texts can be compared. Some tests switch to "cr" mid-test to check
 * that texts change live. The avatar tests register an SQLite image cache in a temporary folder as
 * the active plugin, so photos can be put in or read back. The drop-down tests check where the
 * popup list opens and when the validation message clears.
 */
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/imagecache/SqliteImageCache.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

class CommonWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { AppLanguage::instance()->setMarketId(QStringLiteral("ci")); }
};

TEST_F(CommonWidgetsTest, EmptyStateFallsBackOnErrorTexts)
{
    int retried = 0;
    // Title, message and action label are left empty with the final flag set, so the view falls
    // back on its standard error texts; the callback counts presses.
    EmptyState error({KitIcon::CloudError, {}, {}, {}, [&]() { ++retried; }, true});
    EXPECT_EQ(error.titleLabel()->text(), "Oups, une erreur est survenue");
    EXPECT_EQ(error.messageLabel()->text(), "Vérifiez votre connexion et réessayez.");
    ASSERT_NE(error.actionButton(), nullptr);
    EXPECT_EQ(error.actionButton()->text(), "Réessayer");
    EXPECT_FALSE(error.actionButton()->icon().isNull());
    error.actionButton()->click();
    EXPECT_EQ(retried, 1);

    // Changing the market retranslates the existing view without rebuilding it.
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    EXPECT_EQ(error.titleLabel()->text(), "Ups, ha ocurrido un error");
    EXPECT_EQ(error.actionButton()->text(), "Reintentar");

    EmptyState plain({KitIcon::Inbox,
                      QStringLiteral("Aucun client"),
                      QStringLiteral("Rien ici"),
                      QStringLiteral("Ajouter"),
                      {},
                      false});
    EXPECT_EQ(plain.actionButton(), nullptr) << "a label without an action shows no button";
}

TEST_F(CommonWidgetsTest, LoadErrorViewHasATitleOnlyInFullForm)
{
    // The second argument selects the compact form, which has no title label.
    LoadErrorView full([] {}, false);
    ASSERT_NE(full.titleLabel(), nullptr);
    EXPECT_EQ(full.titleLabel()->text(), "Connexion au service perdue");
    EXPECT_EQ(full.retryButton()->text(), "Réessayer");
    LoadErrorView compact([] {}, true);
    EXPECT_EQ(compact.titleLabel(), nullptr);
    EXPECT_EQ(compact.messageLabel()->text(), LoadErrorView::message());
}

TEST_F(CommonWidgetsTest, DiscardChangesIsFalseWhenDismissed)
{
    QWidget window;
    window.resize(600, 400);
    ui::OverlayHost::install(&window);
    window.show();
    // The confirmation opens as the window's top layer, and its answer arrives through the
    // returned task.
    auto answer = confirmDiscardChanges(&window);
    ui::Layer *layer = ui::OverlayHost::of(&window)->topLayer();
    ASSERT_NE(layer, nullptr);
    auto *cancel = layer->findChild<QPushButton *>(QStringLiteral("brisqDialogCancel"));
    auto *confirm = layer->findChild<QPushButton *>(QStringLiteral("brisqDialogConfirm"));
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(cancel->text(), "Rester");
    EXPECT_EQ(confirm->text(), "Quitter sans enregistrer");
    // Dismissing the layer without pressing either button answers false.
    layer->requestDismiss();
    EXPECT_FALSE(test::await(std::move(answer)));

    // The hook gives the next confirmation its answer, so this await completes with true without a
    // click, while askedConfirms records the request.
    ui::DialogTestHooks::answerNextConfirm(true);
    EXPECT_TRUE(test::await(confirmDiscardChanges(&window)));
    const auto asked = ui::DialogTestHooks::askedConfirms();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().title, "Modifications non enregistrées");
    EXPECT_TRUE(asked.last().destructive);
    // Clears the queued answers and the record so that later tests see real dialogs again.
    ui::DialogTestHooks::reset();
}

namespace {
// A box of a sheet's form that paints its own tint, as the sheets' notice and option boxes do.
class TintedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};
} // namespace

// The sheet's surface is the scroll area's own: a label inside a tinted box of the form shows
// the box's tint around its text, not a band of the surface.
TEST_F(CommonWidgetsTest, SheetScrollAreaSurfaceStaysBehindItsContent)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = sheetScrollArea(&window);
    layout->addWidget(scroll);
    auto *box = new TintedBox;
    auto *column = new QVBoxLayout(box);
    // The 20-pixel margins leave a band of the box around the label, which is sampled below.
    column->setContentsMargins(20, 20, 20, 20);
    auto *label = new QLabel(QStringLiteral("Ab"), box);
    label->setFixedWidth(200);
    column->addWidget(label);
    scroll->setWidget(box);
    window.resize(300, 200);
    window.show();

    const QImage image = window.grab().toImage();
    // Fixed at 200 wide, the label has no glyphs at x = 190, so this pixel shows whatever lies
    // behind the text.
    const QPoint besideText = label->mapTo(&window, QPoint(190, label->height() / 2));
    EXPECT_EQ(image.pixelColor(besideText).name().toStdString(), "#ff0000");
    // (5, 5) falls inside the box's 20-pixel margin, outside the label.
    const QPoint boxEdge = box->mapTo(&window, QPoint(5, 5));
    EXPECT_EQ(image.pixelColor(boxEdge).name().toStdString(), "#ff0000");
}

class FramedAvatarTest : public CommonWidgetsTest {
protected:
    void SetUp() override
    {
        CommonWidgetsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The cache file sits in the temporary folder, so each test starts with an empty cache.
        cache = new platform::SqliteImageCache(folder.filePath(QStringLiteral("images.sqlite")));
        registry.registerPlugin(QStringLiteral("SqliteImageCache"), cache);
        platform::PluginRegistry::setActive(&registry);
    }
    // The registry is a fixture member, so the active pointer is cleared before the registry is
    // destroyed.
    void TearDown() override { platform::PluginRegistry::setActive(nullptr); }

    // A 200 × 100 picture, red on its left half and blue on its right half.
    static QByteArray twoHalves()
    {
        // Red fills the whole image first; the loop then paints columns 100 to 199 blue.
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                image.setPixelColor(x, y, Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir folder;
    platform::PluginRegistry registry;
    platform::SqliteImageCache *cache = nullptr;
};

TEST_F(FramedAvatarTest, FallbackForAnEmptyOrFailedLink)
{
    // An empty link, a focus fragment with no address, an address whose fetch fails, and text that
    // is not a URL; each must end on the fallback.
    const char *links[] = {"", "#focus=0.50,0.50", "http://127.0.0.1:1/missing.png",
                           "not a link at all"};
    for (const char *link : links) {
        FramedAvatar avatar(QString::fromLatin1(link), 20, Qt::gray,
                            new QLabel(QStringLiteral("AK")));
        avatar.show();
        // loaded() completes even when no photo arrives, so the checks run after the attempt has
        // finished.
        test::await(avatar.loaded());
        EXPECT_FALSE(avatar.hasPhoto()) << link;
        EXPECT_TRUE(avatar.isShowingFallback()) << link;
    }
}

TEST_F(FramedAvatarTest, PhotoFromTheCacheAlignedOnItsFocus)
{
    const QString url = QStringLiteral("https://photos.invalid/p.png");
    // The photo is stored under the bare URL, while the avatar's link carries a focus fragment, so
    // the lookup must find it without that fragment.
    ASSERT_TRUE(cache->put(url, twoHalves()));
    FramedAvatar avatar(url + QStringLiteral("#focus=1.00,0.00"), 20, Qt::gray,
                        new QLabel(QStringLiteral("AK")));
    avatar.show();
    test::await(avatar.loaded());
    ASSERT_TRUE(avatar.hasPhoto());
    EXPECT_FALSE(avatar.isShowingFallback());
    EXPECT_EQ(avatar.accessibleName(), "Photo de profil");
    // Focus on the right edge: the circle shows the blue half.
    const QImage shown = avatar.grab().toImage();
    // (20, 20) is the centre of the 40 by 40 circle that the cases below also use.
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::blue));

    struct Case {
        brisq::shared::ImageAlignment alignment;
        QRectF source;
    };
    // A 200 × 100 picture covering a square uses a 100 × 100 source; x alignment -1 to 1 maps the
    // left edge to (x + 1) / 2 × 100, giving 0, 50, 100 and 75 for 0.5. y has no room to move.
    const Case cases[] = {
        {{0, 0}, QRectF(50, 0, 100, 100)},
        {{-1, 0}, QRectF(0, 0, 100, 100)},
        {{1, 0}, QRectF(100, 0, 100, 100)},
        {{0.5, -1}, QRectF(75, 0, 100, 100)},
    };
    for (const Case &k : cases)
        EXPECT_EQ(FramedAvatar::coverSource(QSizeF(200, 100), QSizeF(40, 40), k.alignment),
                  k.source)
            << k.alignment.x;
}

TEST_F(FramedAvatarTest, PhotoFetchedFromAFileLinkIsCached)
{
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoHalves());
    file.close();
    // A local file URL is fetched like a remote one, and the result is stored in the cache under
    // that same URL.
    const QString url = QUrl::fromLocalFile(path).toString();
    FramedAvatar avatar(url, 20, Qt::gray);
    avatar.show();
    test::await(avatar.loaded());
    EXPECT_TRUE(avatar.hasPhoto());
    EXPECT_TRUE(cache->get(url).has_value());
}

// A drop-down near the window's bottom opens its list inside the window: upward when there is
// room above, else scrolled in the taller space; one with room below opens downward.
TEST_F(CommonWidgetsTest, ADropdownListStaysInsideItsWindow)
{
    QWidget window;
    window.resize(400, 640);
    AppDropdownField::Options options;
    options.label = QStringLiteral("Ville");
    for (int i = 0; i < 30; ++i)
        options.entries.append({i, QStringLiteral("Ville %1").arg(i)});
    options.onChanged = [](const QVariant &) {};
    auto *low = new AppDropdownField(options, &window);
    // The low field sits 560 to 630 in a 640-high window, leaving no room below for a list of 30
    // entries; the high field has room below.
    low->setGeometry(20, 560, 300, 70);
    auto *high = new AppDropdownField(options, &window);
    high->setGeometry(20, 10, 300, 70);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The popup is a separate top-level window, so the window's area is compared in global
    // coordinates.
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (AppDropdownField *field : {low, high}) {
        QComboBox *combo = field->comboBox();
        combo->showPopup();
        QWidget *popup = combo->view()->window();
        ASSERT_TRUE(test::waitUntil([popup] { return popup->isVisible(); }, 5000));
        EXPECT_TRUE(area.contains(popup->geometry()))
            << "list " << popup->geometry().y() << "+" << popup->geometry().height()
            << " in window " << area.y() << "+" << area.height();
        // Closes the list before the next field opens its own.
        combo->hidePopup();
    }
}

// A drop-down's message follows the choice once shown: a service chosen, "Obligatorio" goes.
TEST_F(CommonWidgetsTest, ADropdownsMessageGoesOnceAChoiceIsMade)
{
    AppDropdownField::Options options;
    options.entries = {{QStringLiteral("s1"), QStringLiteral("Coupe")},
                       {QStringLiteral("s2"), QStringLiteral("Brushing")}};
    options.onChanged = [](const QVariant &) {};
    // The validator gives the message only when no value is chosen.
    options.validator = [](const std::optional<QVariant> &value) {
        return value ? QString() : QStringLiteral("Obligatorio");
    };
    AppDropdownField field(options);
    field.show();
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), QStringLiteral("Obligatorio"));
    field.comboBox()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is sent as a click in the list
    // would send it.
    Q_EMIT field.comboBox()->activated(1); // as a click in its list
    EXPECT_EQ(field.errorText(), QString());

    // Clearing the value makes validation fail again and brings back the message, which setting a
    // value from code must then remove.
    field.setValue(std::nullopt);
    EXPECT_FALSE(field.validate());
    field.setValue(QStringLiteral("s1"));
    EXPECT_EQ(field.errorText(), QString()) << "set from code";
}
