// The desktop share question in the kit's dialog: titled, over the whole dimmed window, the
// main action filled and "Fermer" secondary, each answer reaching the platform's share sheet.
#include "apps/pro/screens/sharing/ShareChoiceDialog.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/plugins/ui/SaveCopyShareSheet.h"
#include "platform/ui/Layer.h"
#include "tests/platform/ui/UiTestWindow.h"
#include "tests/support/Async.h"

#include <QClipboard>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;

namespace {

using app::DuruvavButton;

class ShareChoiceInKitDialog : public ::testing::Test {
protected:
    // The constructor installs the kit dialog as the share-choice presenter before any share call,
    // and the destructor sets an empty presenter, so later tests do not inherit it.
    ShareChoiceInKitDialog() { app::ShareChoiceDialog::install(); }
    ~ShareChoiceInKitDialog() override { platform::setShareChoicePresenter({}); }

    // The dialog the share sheet opened over the window.
    ui::Layer *openedLayer() const
    {
        // The newest layer is the last in the host's list. With no layer open this returns null,
        // which each test checks with ASSERT_NE before using the layer.
        const auto layers = ui.host->layers();
        return layers.isEmpty() ? nullptr : layers.constLast();
    }

    DuruvavButton *button(ui::Layer *layer, const char *name) const
    {
        // Buttons are looked up by object name under the layer, so the dialog must give its
        // buttons the names the sheet declares.
        return layer->findChild<DuruvavButton *>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the sheet is destroyed before the test window.
    test::UiTestWindow ui;
    platform::SaveCopyShareSheet sheet;
};

} // namespace

TEST_F(ShareChoiceInKitDialog, AsksWithItsTitleOverTheDimmedWindowWithCloseSecondary)
{
    const QString link = QStringLiteral("https://brisqueval.example/pro/42");
    // The dialog is already open when share() returns; the task completes only once an answer is
    // given, so the layer can be inspected before awaiting.
    QCoro::Task<platform::ShareOutcome> task = sheet.share({link, {}});
    ui::Layer *layer = openedLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind(), ui::LayerKind::Dialog);
    EXPECT_EQ(layer->geometry(), ui.window.rect()); // the scrim covers the whole window
    auto *title = layer->findChild<QLabel *>(QStringLiteral("shareChoiceTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->text().isEmpty());
    auto *preview = layer->findChild<QLabel *>(QStringLiteral("shareChoicePreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), link);

    DuruvavButton *save = button(layer, platform::SaveCopyShareSheet::saveButtonName);
    DuruvavButton *copy = button(layer, platform::SaveCopyShareSheet::copyButtonName);
    DuruvavButton *close = button(layer, platform::SaveCopyShareSheet::closeButtonName);
    ASSERT_TRUE(save && copy && close);
    // Styles are compared by address, so each button must refer to the kit's own style object, not
    // to a copy.
    EXPECT_EQ(&save->style(), &app::st::actionButton);
    EXPECT_EQ(&copy->style(), &app::st::ghostButton);
    EXPECT_EQ(&close->style(), &app::st::ghostButton);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(copy->isEnabled());

    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(task)), platform::ShareOutcome::Copied);
    EXPECT_EQ(QApplication::clipboard()->text(), link);

    // "Fermer", and the scrim, share nothing; two files and no text leave nothing to copy.
    const platform::SharedFile csv{
        QStringLiteral("a.csv"), QStringLiteral("text/csv"), QByteArrayLiteral("a"), {}};
    // The task can be reassigned here because the previous one was moved into await.
    task = sheet.share({{}, {csv, csv}});
    layer = openedLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(button(layer, platform::SaveCopyShareSheet::copyButtonName)->isEnabled());
    QTest::mouseClick(button(layer, platform::SaveCopyShareSheet::closeButtonName),
                      Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(task)), platform::ShareOutcome::Dismissed);

    task = sheet.share({link, {}});
    layer = openedLayer();
    ASSERT_NE(layer, nullptr);
    // requestDismiss closes the layer without any button being pressed, as the scrim does, and
    // must give the same Dismissed outcome as "Fermer".
    layer->requestDismiss();
    EXPECT_EQ(test::await(std::move(task)), platform::ShareOutcome::Dismissed);
}
