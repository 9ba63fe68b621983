/*
 * Tests the full colour picker sheet and the brand colour widgets that use it. Each fixture test
 * opens the sheet through FullColorPickerSheet::open and keeps the returned task in pending. It
 * then finds the sheet by its unfinished layer, acts on the hex field, the red, green and blue
 * fields, the palette or the hue area, and awaits the saved colour, or nothing after cancel or
 * dismiss. The fixture sets the "ci" market before each test and restores "cr" after it, so labels
 * are checked in French. The last tests check the sheet's height rule and that a brand colour row
 * warns the same way its sheet does.
 */
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/BrandSwatches.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FullColorPickerSheet.h"
#include "apps/pro/widgets/duruvav/HueValuePicker.h"
#include "apps/pro/widgets/duruvav/MaterialPalettePicker.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/profile/BrandChoice.h"
#include "shared_lib/theme/ColorCodes.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using app::FullColorPickerSheet;

namespace {

// Three colours offered on the Recommended tab, in this order; a swatch's index matches its index
// here.
const QList<QColor> kRecommended{QColor(0x22, 0x50, 0x3F), QColor(0x9E, 0x53, 0x13),
                                 QColor(0x2F, 0x48, 0x58)};

class ColorPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        window.resize(720, 900);
        ui::OverlayHost::install(&window);
        window.show();
        // The window is made active so that setFocus in type() gives the field real keyboard
        // focus.
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { app::AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }

    // The sheet whose layer is still open (a finished one is deleted later).
    FullColorPickerSheet *openSheet() const
    {
        for (auto *sheet : window.findChildren<FullColorPickerSheet *>()) {
            if (ui::Layer *layer = ui::Layer::of(sheet); layer && !layer->isFinished())
                return sheet;
        }
        return nullptr;
    }

    // Emplacing replaces any earlier task, so each test awaits one sheet's result before it opens
    // the next sheet.
    FullColorPickerSheet *open(std::optional<QColor> initial, QColor textColor = Qt::white)
    {
        pending.emplace(FullColorPickerSheet::open(&window, textColor, initial, kRecommended,
                                                   QStringLiteral("Fond")));
        return openSheet();
    }

    // Text is sent as key clicks, one character at a time, so the field reacts to every partial
    // value as a user's typing would.
    static void type(app::DuruvavTextField *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }

    QWidget window;
    // Holds the open sheet's result task; it lives in the fixture so that a later await can
    // collect it.
    std::optional<QCoro::Task<std::optional<QColor>>> pending;
};

} // namespace

TEST_F(ColorPicker, OpensOnTheRecommendedTabOnlyForARecommendedColour)
{
    FullColorPickerSheet *sheet = open(kRecommended[1]);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->section(), FullColorPickerSheet::Section::Recommended);
    const QList<QWidget *> swatches = sheet->recommendedSwatches();
    ASSERT_EQ(swatches.size(), 3);
    // Only the swatch equal to the initial colour is checked.
    EXPECT_FALSE(static_cast<QAbstractButton *>(swatches[0])->isChecked());
    EXPECT_TRUE(static_cast<QAbstractButton *>(swatches[1])->isChecked());
    ui::Layer::of(sheet)->requestDismiss();
    EXPECT_EQ(test::await(std::move(*pending)), std::nullopt);

    // The same colour at another opacity is not the recommended one.
    QColor translucent = kRecommended[1];
    // The alpha changes from 255 to 128 with the same RGB, so the colour no longer equals the
    // swatch and the sheet opens on Custom.
    translucent.setAlpha(128);
    sheet = open(translucent);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->section(), FullColorPickerSheet::Section::Custom);
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::nullopt);

    // Without a colour: the first recommended one.
    sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    // With no initial colour, the sheet starts on the first recommended colour and saves it
    // unchanged.
    EXPECT_EQ(sheet->color(), kRecommended[0]);
    EXPECT_EQ(sheet->section(), FullColorPickerSheet::Section::Recommended);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::optional<QColor>(kRecommended[0]));
}

TEST_F(ColorPicker, TheHexFieldAppliesSixDigitsAndKeepsWhatWasTyped)
{
    FullColorPickerSheet *sheet = open(QColor(0x10, 0x20, 0x30));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->hexField()->text(), QStringLiteral("102030"));
    EXPECT_FALSE(sheet->isEditing());

    // Five digits are not yet a colour: the sheet is in editing mode, but the colour stays as it
    // was.
    type(sheet->hexField(), QStringLiteral("1a2b3"));
    EXPECT_TRUE(sheet->isEditing());
    EXPECT_EQ(sheet->color(), QColor(0x10, 0x20, 0x30));
    QTest::keyClicks(sheet->hexField()->lineEdit(), QStringLiteral("cZ9")); // only the 6th fits
    EXPECT_EQ(sheet->color(), QColor(0x1A, 0x2B, 0x3C));
    EXPECT_EQ(sheet->hexField()->text(), QStringLiteral("1a2b3c"));
    // The channel fields show the new value in decimal: 0x1A = 26, 0x2B = 43, 0x3C = 60.
    EXPECT_EQ(sheet->channelField(0)->text(), QStringLiteral("26"));
    EXPECT_EQ(sheet->channelField(1)->text(), QStringLiteral("43"));
    EXPECT_EQ(sheet->channelField(2)->text(), QStringLiteral("60"));

    // Hiding the keyboard ends editing without changing the colour, which is then saved as shown.
    QTest::mouseClick(sheet->hideKeyboardButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isEditing());
    EXPECT_EQ(sheet->hideKeyboardButton()->accessibleName(), QStringLiteral("Masquer le clavier"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::optional<QColor>(QColor(0x1A, 0x2B, 0x3C)));
}

TEST_F(ColorPicker, AChannelAbove255CountsAs255AndAnEmptyOneChangesNothing)
{
    QColor start(0x10, 0x20, 0x30);
    start.setAlpha(100);
    FullColorPickerSheet *sheet = open(start);
    ASSERT_NE(sheet, nullptr);
    // 300 is clamped to 255 (0xFF) and the alpha of 100 is dropped, yet the field still shows the
    // 300 that was typed.
    type(sheet->channelField(1), QStringLiteral("300"));
    EXPECT_EQ(sheet->color(), QColor(0x10, 0xFF, 0x30)); // opaque, green 255
    EXPECT_EQ(sheet->channelField(1)->text(), QStringLiteral("300"));
    EXPECT_EQ(sheet->hexField()->text(), QStringLiteral("10FF30"));

    sheet->channelField(1)->lineEdit()->selectAll();
    // Emptying the green field leaves the last colour in place rather than treating it as 0.
    QTest::keyClick(sheet->channelField(1)->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(sheet->color(), QColor(0x10, 0xFF, 0x30));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::nullopt);
}

TEST_F(ColorPicker, AShadeChosenElsewhereLeavesTheFocusedFieldAlone)
{
    FullColorPickerSheet *sheet = open(QColor(0x10, 0x20, 0x30));
    ASSERT_NE(sheet, nullptr);
    // The red field keeps focus with a "7" being typed when the palette then sets a colour.
    type(sheet->channelField(0), QStringLiteral("7"));
    app::MaterialPalettePicker *palette = sheet->palette();
    Q_EMIT palette->colorPicked(QColor(0x21, 0x96, 0xF3)); // blue 500
    EXPECT_EQ(sheet->color(), QColor(0x21, 0x96, 0xF3));
    // The focused red field keeps "7" even though red is now 0x21 = 33; the other fields and the
    // hex follow the palette.
    EXPECT_EQ(sheet->channelField(0)->text(), QStringLiteral("7"));
    EXPECT_EQ(sheet->channelField(1)->text(), QStringLiteral("150"));
    EXPECT_EQ(sheet->channelField(2)->text(), QStringLiteral("243"));
    EXPECT_EQ(sheet->hexField()->text(), QStringLiteral("2196F3"));

    // The palette opens on the colour's own swatch; a tap on a shade chooses it.
    QTest::mouseClick(sheet->hideKeyboardButton(), Qt::LeftButton);
    sheet->selectSection(FullColorPickerSheet::Section::Palette);
    // The Palette tab opens on the swatch of the current blue chosen above.
    EXPECT_EQ(palette->selectedSwatch(), 5);
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->shadeRect(7).center().toPoint());
    EXPECT_EQ(sheet->color(), QColor(0x19, 0x76, 0xD2)); // blue 700
    // With editing ended, the red field follows again: 0x19 = 25.
    EXPECT_EQ(sheet->channelField(0)->text(), QStringLiteral("25"));
    // Switching tabs keeps the colour; the free picker opens on it.
    sheet->selectSection(FullColorPickerSheet::Section::Custom);
    EXPECT_EQ(sheet->hueValuePicker()->color(), QColor(0x19, 0x76, 0xD2));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::optional<QColor>(QColor(0x19, 0x76, 0xD2)));
}

TEST_F(ColorPicker, WarnsWhenTheTextWouldReadPoorlyButStillSaves)
{
    FullColorPickerSheet *sheet = open(QColor(0x1E, 0x3A, 0x8A));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->warningShown());
    // The sheet warns here because its text colour is white, but the colour is still saved below.
    type(sheet->hexField(), QStringLiteral("FFF59D")); // a light yellow under white text
    EXPECT_TRUE(sheet->warningShown());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::optional<QColor>(QColor(0xFF, 0xF5, 0x9D)));
}

TEST_F(ColorPicker, DraggingInTheAreaSetsTheColour)
{
    FullColorPickerSheet *sheet = open(QColor(0xFF, 0x00, 0x00));
    ASSERT_NE(sheet, nullptr);
    app::HueValuePicker *picker = sheet->hueValuePicker();
    // The picker must be laid out so that areaRect has a real size to click in.
    ASSERT_GT(picker->height(), 0);
    // The bottom-left corner of the area is black whatever the hue.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->areaRect().bottomLeft().toPoint());
    EXPECT_EQ(sheet->color(), QColor(Qt::black));
    EXPECT_EQ(sheet->hexField()->text(), QStringLiteral("000000"));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(*pending)), std::nullopt);
}

// area is the height given to the sheet, and sheet is the expected sheet height: 1000 × 0.85 = 850
// and 360 × 0.85 = 306.
struct HeightCase {
    const char *name;
    int area;
    int sheet;
};

class ColorPickerHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ColorPickerHeight, FollowsTheWindowWithinItsBounds)
{
    EXPECT_EQ(FullColorPickerSheet::heightFor(GetParam().area), GetParam().sheet);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorPickerHeight,
                         ::testing::Values(HeightCase{"TallWindowCapsAt85Percent", 1000, 850},
                                           HeightCase{"SmallWindowStaysWithin85Percent", 360, 306}),
                         brisq::test::byName);

// A brand colour row's picker warns as the row does: by the text that goes on the colour being
// chosen (a light colour carries dark text), not by the text of the colour it opened on.
TEST_F(ColorPicker, ABrandColourRowsPickerWarnsAsTheRowDoes)
{
    auto *row = new app::profile::ColourRow(QStringLiteral("Accentuation"), QString(),
                                            QColor(0x22, 0x50, 0x3F), &window);
    row->show();
    // Pressing the row's wheel opens its picker sheet in the same window.
    QTest::mouseClick(row->findChild<QWidget *>(QStringLiteral("brandColourWheel")),
                      Qt::LeftButton);
    FullColorPickerSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->selectSection(FullColorPickerSheet::Section::Custom);
    // A light yellow, a mid grey and the row's own starting green, so the expected warning can
    // differ between colours.
    for (const QColor &colour : {QColor(0xFF, 0xEB, 0x3B), QColor(0x9E, 0x9E, 0x9E),
                                 QColor(0x22, 0x50, 0x3F)}) {
        SCOPED_TRACE(colour.name().toStdString());
        type(sheet->hexField(), shared::hexDigits(colour));
        ASSERT_EQ(sheet->color(), colour);
        // The sheet's warning must agree with the shared rule for that colour, whatever text
        // colour the row started with.
        EXPECT_EQ(sheet->warningShown(), shared::needsContrastWarning(colour));
        row->setColour(colour);
        // Given the same colour, the row and its sheet must agree on the warning.
        EXPECT_EQ(row->warningShown(), sheet->warningShown());
    }
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
}

// The cards' header dots follow the colours as they change.
TEST(BrandColours, HeaderDotsFollowTheColours)
{
    // There is no fixture here, so the market is set at the start and restored at the end.
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    shared::ProfileForm form;
    app::profile::BrandColoursSection section(form, {});
    EXPECT_EQ(section.headerDots(false).first()->colour(), shared::defaultBrandAccent());
    EXPECT_EQ(section.headerDots(true).first()->colour(), shared::defaultNightBrandAccent());
    // Taken before applyTheme(2), so the expected colours come from the same table entry that the
    // section applies.
    const shared::BrandAccent &theme = shared::kBrandAccents().at(2);
    section.applyTheme(2);
    EXPECT_EQ(section.headerDots(false).first()->colour(), theme.accent);
    EXPECT_EQ(section.headerDots(true).first()->colour(), theme.darkAccent);
    const shared::BrandAmbiance &ambiance = shared::brandAmbiances().last();
    section.applyAmbiance(ambiance.key);
    // Dots 1 and 2 of the light card show the ambiance's background and surface.
    EXPECT_EQ(section.headerDots(false).at(1)->colour(), ambiance.background);
    EXPECT_EQ(section.headerDots(false).at(2)->colour(), ambiance.surface);
    app::AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
}
