// The image customisation: a saved style and the validated look go to the pro's row and come
// back when the sheet opens again; a refused store is told and undone; the sheet's own rules
// (the twelve-style limit, names, templates, styles applied, preview, photo switch).
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/sharing/ShareColorTile.h"
#include "apps/pro/screens/sharing/ShareCustomizationSheet.h"
#include "apps/pro/screens/sharing/ShareTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/share_card/AvailabilityShareCard.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/sharing/ShareLookService.h"
#include "tests/apps/pro/screens/sharing/SharingFixture.h"
#include "tests/support/Async.h"

#include <QTest>

using namespace brisq;
using namespace brisq::test;
using Field = app::ShareCustomizationSheet::ColorField;

namespace {

QCoro::Task<bool> answered(bool stored)
{
    co_return stored;
}

class ShareCustomization : public SharingFixture {
protected:
    // The customisation opened from the sharing sheet, as the pro does.
    app::ShareCustomizationSheet *openFromSharingSheet()
    {
        app::AvailabilityShareSheet *sheet = openSheet(ownerContext(salonDay(7)));
        QTest::mouseClick(sheet->customizeButton(), Qt::LeftButton);
        app::ShareCustomizationSheet *found = nullptr;
        EXPECT_TRUE(AppHarness::waitUntil([&] {
            found = openCustomization();
            return found != nullptr;
        }));
        return found;
    }

    app::ShareCustomizationSheet *openCustomization() const
    {
        for (auto *each : window.findChildren<app::ShareCustomizationSheet *>()) {
            if (ui::Layer *layer = ui::Layer::of(each); layer && !layer->isFinished())
                return each;
        }
        return nullptr;
    }

    shared::ShareLook storedLook() const
    {
        return await(shared::ShareLookService().load(owner.id));
    }

    // A sheet on its own with the given styles, answering every store with `stores`.
    app::ShareCustomizationSheet *standalone(app::ShareCustomizationSheet::Setup setup)
    {
        setup.saveOptions = [this](shared::AvailabilityShareOptions) {
            ++optionSaves;
            return answered(true);
        };
        setup.savePresets = [this](QList<shared::ShareStylePreset>) {
            ++presetSaves;
            return answered(true);
        };
        return app::ShareCustomizationSheet::open(&window, std::move(setup));
    }

    int optionSaves = 0;
    int presetSaves = 0;
};

} // namespace

// A style saved and a look validated reach the pro's row; opening the sheet again starts
// from them.
TEST_F(ShareCustomization, SavedStyleAndLookRoundTrip)
{
    app::ShareCustomizationSheet *sheet = openFromSharingSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->selectTemplate(QStringLiteral("ocean"));
    sheet->change({.slotColor = 0xFFFFEEDD, .decorationStyle = QStringLiteral("waves")});
    const shared::AvailabilityShareOptions designed = sheet->options();

    ui::DialogTestHooks::answerNextInput(QStringLiteral("  Soir  "));
    await(sheet->saveCurrentAsPreset());
    const QList<shared::ShareStylePreset> expected{{QStringLiteral("Soir"), designed}};
    EXPECT_EQ(sheet->presets(), expected);
    EXPECT_EQ(storedLook().presets, expected);
    EXPECT_EQ(snackBar(), QStringLiteral("Style « Soir » enregistré"));

    sheet->change({.customFooter = QStringLiteral("Rue 12, Cocody")});
    const shared::AvailabilityShareOptions validated = sheet->options();
    await(sheet->validate());
    EXPECT_EQ(storedLook().optionsOr(QString()), validated);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return openCustomization() == nullptr; }));

    app::ShareCustomizationSheet *again = openFromSharingSheet();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->options(), validated);
    EXPECT_EQ(again->presets(), expected);
    EXPECT_EQ(again->footerField()->text(), QStringLiteral("Rue 12, Cocody"));
    EXPECT_EQ(again->presetTiles().size(), 1);
}

// Stores the backend refuses (nobody signed in any more): the styles go back to the stored
// list, the look is not lost silently and the sheet stays open to try again.
TEST_F(ShareCustomization, RefusedStoresAreToldAndUndone)
{
    app::ShareCustomizationSheet *sheet = openFromSharingSheet();
    ASSERT_NE(sheet, nullptr);
    await(app.client().auth().signOut());

    QList<shared::ShareStylePreset> more = sheet->presets();
    more.append({QStringLiteral("Promo"), sheet->options()});
    EXPECT_FALSE(await(sheet->commitPresets(more)));
    EXPECT_TRUE(sheet->presets().isEmpty());
    EXPECT_EQ(snackBar(), QStringLiteral("Le style n'a pas pu être enregistré. Réessayez."));

    sheet->selectTemplate(QStringLiteral("ember"));
    await(sheet->validate());
    EXPECT_EQ(openCustomization(), sheet);
    EXPECT_EQ(sheet->options().templateId, QStringLiteral("ember"));
    EXPECT_TRUE(sheet->validateButton()->isEnabled());
}

// Twelve styles: saving asks for no name until one is deleted; a blank name saves nothing; a
// deleted style is stored without it.
TEST_F(ShareCustomization, TwelveStylesAtMost)
{
    app::ShareCustomizationSheet::Setup setup;
    for (int i = 1; i <= shared::ShareStylePreset::kMaxCount; ++i)
        setup.presets.append({QStringLiteral("Style %1").arg(i), {}});
    app::ShareCustomizationSheet *sheet = standalone(setup);
    ui::DialogTestHooks::reset();

    await(sheet->saveCurrentAsPreset());
    EXPECT_TRUE(ui::DialogTestHooks::askedInputs().isEmpty());
    EXPECT_EQ(presetSaves, 0);
    EXPECT_EQ(snackBar(), QStringLiteral("Vous avez atteint 12 styles. Supprimez-en un pour en "
                                         "enregistrer un autre."));

    ui::DialogTestHooks::answerNextConfirm(true);
    await(sheet->deletePreset(0));
    EXPECT_EQ(presetSaves, 1);
    EXPECT_EQ(sheet->presets().size(), 11);
    EXPECT_EQ(sheet->presets().first().name, QStringLiteral("Style 2"));

    ui::DialogTestHooks::answerNextInput(QStringLiteral("   "));
    await(sheet->saveCurrentAsPreset());
    EXPECT_EQ(presetSaves, 1);
    ASSERT_EQ(ui::DialogTestHooks::askedInputs().size(), 1);
    EXPECT_EQ(ui::DialogTestHooks::askedInputs().first().initialText, QStringLiteral("Mon style 12"));

    ui::DialogTestHooks::answerNextInput(QStringLiteral("Été"));
    await(sheet->saveCurrentAsPreset());
    EXPECT_EQ(presetSaves, 2);
    EXPECT_EQ(sheet->presets().size(), 12);
}

// What the controls change: a template resets the two main colours and keeps a chosen slot
// colour; a style applied replaces everything, the business name and the texts included.
TEST_F(ShareCustomization, TemplatesAndStylesApplied)
{
    shared::AvailabilityShareOptions mine;
    mine.slotColor = 0xFF123456;
    mine.primaryColor = 0xFF654321;
    mine.businessName = QStringLiteral("Chez Awa");
    shared::AvailabilityShareOptions saved;
    saved.businessName = QStringLiteral("Promo Awa");
    saved.customHeader = QStringLiteral("Cette semaine");
    saved.customFooter = QStringLiteral("-20 %");
    app::ShareCustomizationSheet::Setup setup;
    setup.options = mine;
    setup.presets = {{QStringLiteral("Promo"), saved}};
    app::ShareCustomizationSheet *sheet = standalone(setup);

    QTest::mouseClick(sheet->templateTile(QStringLiteral("light")), Qt::LeftButton);
    const shared::ShareTemplate &light = shared::templateFor(QStringLiteral("light"));
    EXPECT_EQ(sheet->options().primaryColor, light.primary);
    EXPECT_EQ(sheet->options().textColor, light.text);
    EXPECT_EQ(sheet->options().slotColor, std::optional<QRgb>(0xFF123456));
    EXPECT_TRUE(sheet->templateTile(QStringLiteral("light"))->isSelected());
    EXPECT_FALSE(sheet->colorTile(Field::Slots)->isAutomatic());
    sheet->resetColor(Field::Slots);
    EXPECT_TRUE(sheet->colorTile(Field::Slots)->isAutomatic());

    QTest::mouseClick(sheet->presetTiles().first(), Qt::LeftButton);
    EXPECT_EQ(sheet->options(), saved);
    EXPECT_EQ(sheet->headerField()->text(), QStringLiteral("Cette semaine"));
    EXPECT_EQ(sheet->footerField()->text(), QStringLiteral("-20 %"));
    EXPECT_EQ(sheet->preview()->content().title, QStringLiteral("Promo Awa"));
    EXPECT_EQ(presetSaves, 0);
    EXPECT_EQ(optionSaves, 0);
}

// The preview shows the format's share of the nine sample slots; the photo switch is there
// only with a photo.
TEST_F(ShareCustomization, PreviewAndPhotoSwitch)
{
    app::ShareCustomizationSheet *sheet = standalone({});
    for (const shared::ShareFormat &format : shared::shareFormats()) {
        QTest::mouseClick(sheet->formatTile(format.id), Qt::LeftButton);
        EXPECT_EQ(sheet->options().format, format.id);
        EXPECT_EQ(sheet->preview()->content().slotLabels.size(), std::min(format.slotsPerPage, 9))
            << format.id.toStdString();
    }
    EXPECT_FALSE(sheet->logoSwitch()->isVisibleTo(sheet));

    app::ShareCustomizationSheet::Setup withPhoto;
    withPhoto.logo = QByteArray("not empty");
    app::ShareCustomizationSheet *photo = standalone(withPhoto);
    EXPECT_TRUE(photo->logoSwitch()->isVisibleTo(photo));
}
