/*
 * Edits the look of the availability share images while showing a live sample card. The
 * constructor builds every block of controls and the bottom bar; each control reports through
 * change(), which builds new m_options with copyWith(), and render() then pushes all of m_options
 * back into the preview and every tile, switch, slider and field. Saved styles live in m_presets:
 * adding or deleting goes through commitPresets(), which shows the new list at once and restores
 * the old one if saving fails. Validate saves m_options through the setup's saveOptions and
 * finishes the sheet's layer only when that succeeds; Cancel finishes it without saving.
 */
#include "apps/pro/screens/sharing/ShareCustomizationSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/screens/sharing/BlockLabel.h"
#include "apps/pro/screens/sharing/ShareColorTile.h"
#include "apps/pro/screens/sharing/ShareTile.h"
#include "apps/pro/screens/sharing/ShareTilePictures.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FullColorPickerSheet.h"
#include "apps/pro/widgets/share_card/AvailabilityShareCard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/sharing/ShareSkin.h"
#include "shared_lib/theme/AccessiblePalette.h"
#include "shared_lib/theme/BrandColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace text = share_sheet_text;
using Options = shared::AvailabilityShareOptions;

namespace {

// Extent handed to openDraggableSheet when open() shows the sheet.
constexpr ui::SheetExtent kExtent{0.92, 0.65, 0.98};
// Bounds of the decoration intensity that the slider spans; render() clamps the skin's value into
// them before placing the handle.
constexpr double kMinIntensity = 0.02;
constexpr double kMaxIntensity = 0.35;

// Times shown on the sample card; render() takes as many as the chosen format fits on one image,
// or all nine when the format takes more.
const QStringList &sampleSlots()
{
    static const QStringList slots{
        QStringLiteral("09:00"), QStringLiteral("09:30"), QStringLiteral("10:00"),
        QStringLiteral("10:30"), QStringLiteral("11:00"), QStringLiteral("14:00"),
        QStringLiteral("14:30"), QStringLiteral("15:00"), QStringLiteral("16:00")};
    return slots;
}

// Snack bars are raised through a Presenter built on the anchor widget.
void showMessage(QWidget *anchor, const QString &message, ui::SnackTone tone)
{
    ui::Presenter(anchor).showSnackBar(message, tone);
}

// A horizontal strip of tiles that scrolls when it is wider than the sheet.
QScrollArea *tileStrip(QWidget *parent, QHBoxLayout **row)
{
    // The content widget resizes with the area, vertical scrolling is off, and the caller receives
    // the strip's row through row to add tiles to.
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    *row = new QHBoxLayout(content);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(st::sharing.chipGap);
    scroll->setWidget(content);
    return scroll;
}

// Creates a block whose vertical layout is returned through layout, with no margins and the label
// gap between its rows.
QWidget *column(QWidget *parent, QVBoxLayout **layout)
{
    auto *block = new QWidget(parent);
    *layout = new QVBoxLayout(block);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(st::sharing.labelGap);
    return block;
}

} // namespace

// m_options and m_presets start as copies of the setup's values and are edited locally; nothing is
// stored until validate() or a preset commit.
ShareCustomizationSheet::ShareCustomizationSheet(Setup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_options(m_setup.options)
    , m_presets(m_setup.presets)
{
    setObjectName(QStringLiteral("shareCustomizationSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(st::sharing.padding);
    layout->setSpacing(st::sharing.sectionGap);
    auto *header = new SheetHeader(this);
    header->setTitle(share_sheet_text::customiseImageTitle());
    layout->addWidget(header);

    ShareCardContent sample;
    sample.options = m_options;
    m_preview = new AvailabilityShareCard(sample, this);
    m_preview->setObjectName(QStringLiteral("shareCustomizationPreview"));
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_preview->setFixedHeight(int(st::sharing.previewMaxHeight)); // until the sheet has a height
    layout->addWidget(m_preview);

    QScrollArea *scroll = sheetScrollArea(this);
    scroll->setWidget(buildControls());
    layout->addWidget(scroll, 1);
    layout->addWidget(buildBottomBar());

    // The tour computes its steps through tourSteps() when it needs them, so they point at the
    // widgets built above.
    m_tour = new CoachMarkTour(this, QString(ScreenTours::shareCustomization),
                               [this] { return tourSteps(); });
    connect(header, &SheetHeader::helpClicked, m_tour, &CoachMarkTour::replay);
    // render() has to come after every block and the bottom bar exist, because it writes to all of
    // them.
    render();
    // The start task is not awaited: the constructor returns while the tour decides whether to
    // show.
    [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
}

// Creates the sheet without a parent and passes it to openDraggableSheet with kExtent; the
// returned pointer lets the caller reach the open sheet.
ShareCustomizationSheet *ShareCustomizationSheet::open(QWidget *context, Setup setup)
{
    auto *sheet = new ShareCustomizationSheet(std::move(setup));
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

// Keeps the preview at previewShare of the sheet's height, capped at previewMaxHeight; with a
// share of 0.3, an 800 px sheet gives 240 px unless the cap is lower.
void ShareCustomizationSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double box = std::min(st::sharing.previewShare * height(), st::sharing.previewMaxHeight);
    m_preview->setFixedHeight(int(std::lround(box)));
}

// Stacks the blocks in this order with a final stretch; the constructor hands the result to the
// scroll area.
QWidget *ShareCustomizationSheet::buildControls()
{
    auto *controls = new QWidget;
    auto *layout = new QVBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(st::sharing.sectionGap);
    layout->addWidget(buildFormats(controls));
    layout->addWidget(buildPresets(controls));
    layout->addWidget(buildTemplates(controls));
    layout->addWidget(buildDecorations(controls));
    layout->addWidget(buildColors(controls));
    layout->addWidget(buildFonts(controls));
    layout->addWidget(buildTexts(controls));
    layout->addWidget(buildSwitches(controls));
    layout->addStretch(1);
    return controls;
}

// Each format tile sets only the format id; render() then marks the selected tile and writes the
// slots-per-image line.
QWidget *ShareCustomizationSheet::buildFormats(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::formatHeading(), block));
    QHBoxLayout *row = nullptr;
    QScrollArea *strip = tileStrip(block, &row);
    for (const shared::ShareFormat &format : shared::shareFormats()) {
        auto *tile = new ShareTile(text::labelOf(format.label),
                                   {st::sharing.formatTileWidth, st::sharing.formatTileHeight},
                                   formatOutline(format), strip->widget());
        tile->setObjectName(QStringLiteral("shareFormat_") + format.id);
        // The id is captured by value per tile, so each click sets its own format.
        connect(tile, &QAbstractButton::clicked, this,
                [this, id = format.id] { change({.format = id}); });
        m_formatTiles.insert(format.id, tile);
        row->addWidget(tile);
    }
    row->addStretch(1);
    strip->setFixedHeight(st::sharing.formatTileHeight + 14);
    m_formatList = strip;
    layout->addWidget(strip);
    m_formatLine = new QLabel(block);
    m_formatLine->setFont(st::sharing.hint.font());
    layout->addWidget(m_formatLine);
    return block;
}

// Builds the saved-styles block: heading, hint, a strip that renderPresets() fills, and the save
// button.
QWidget *ShareCustomizationSheet::buildPresets(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::myStylesHeading(), block));
    auto *hint = new QLabel(share_sheet_text::myStylesHint(), block);
    hint->setWordWrap(true);
    hint->setFont(st::sharing.hint.font());
    layout->addWidget(hint);
    // The strip's row is kept in m_presetLayout so renderPresets() can rebuild it each time the
    // list changes.
    QScrollArea *strip = tileStrip(block, &m_presetLayout);
    strip->setFixedHeight(st::sharing.presetTileHeight + 14);
    m_presetRow = strip;
    layout->addWidget(strip);
    m_saveStyle = new DuruvavButton(st::ghostButton, KitIcon::Plus,
                                    share_sheet_text::saveStyleLabel(), block);
    m_saveStyle->setObjectName(QStringLiteral("saveShareStyle"));
    connect(m_saveStyle, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = saveCurrentAsPreset(); });
    layout->addWidget(m_saveStyle, 0, Qt::AlignLeft);
    m_presetBlock = block;
    // Relies on m_presetLayout, m_presetRow and m_saveStyle being set just above.
    renderPresets();
    return block;
}

// Theme tiles show the template's gradient with their label in the template's text colour.
QWidget *ShareCustomizationSheet::buildTemplates(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::themeHeading(), block));
    QHBoxLayout *row = nullptr;
    QScrollArea *strip = tileStrip(block, &row);
    for (const shared::ShareTemplate &look : shared::shareTemplates()) {
        auto *tile = new ShareTile(text::labelOf(look.label),
                                   {st::sharing.tileSize, st::sharing.tileSize},
                                   gradientPicture(look.primary, look.gradientEnd), strip->widget());
        tile->setLabelOver(QColor::fromRgba(look.text));
        tile->setObjectName(QStringLiteral("shareTemplate_") + look.id);
        // A theme goes through selectTemplate(), which also sets the theme's colours.
        connect(tile, &QAbstractButton::clicked, this, [this, id = look.id] { selectTemplate(id); });
        m_templateTiles.insert(look.id, tile);
        row->addWidget(tile);
    }
    row->addStretch(1);
    strip->setFixedHeight(st::sharing.tileSize + 14);
    m_templateList = strip;
    layout->addWidget(strip);
    return block;
}

// Builds the decoration block: style tiles, the two decoration colour tiles, and the intensity
// slider with its reset button.
QWidget *ShareCustomizationSheet::buildDecorations(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::styleHeading(), block));
    QHBoxLayout *row = nullptr;
    QScrollArea *strip = tileStrip(block, &row);
    const int labelRoom = 20;
    for (const QString &id : shared::shareDecorationIds()) {
        // Each picture reads the current m_options through the lambda when drawn, which is why
        // render() repaints these tiles after every change.
        auto *tile = new ShareTile(text::decorationLabel(id),
                                   {st::sharing.tileSize, st::sharing.tileSize + labelRoom},
                                   decorationPicture(id, [this] { return m_options; }),
                                   strip->widget());
        tile->setObjectName(QStringLiteral("shareDecoration_") + id);
        connect(tile, &QAbstractButton::clicked, this,
                [this, id] { change({.decorationStyle = id}); });
        m_decorationTiles.insert(id, tile);
        row->addWidget(tile);
    }
    row->addStretch(1);
    strip->setFixedHeight(st::sharing.tileSize + labelRoom + 14);
    layout->addWidget(strip);
    auto *colors = new QHBoxLayout;
    colors->setSpacing(st::sharing.chipGap);
    colors->addWidget(addColorTile(ColorField::Decor, block));
    colors->addWidget(addColorTile(ColorField::DecorSecondary, block));
    colors->addStretch(1);
    layout->addLayout(colors);

    auto *ends = new QHBoxLayout;
    auto *title = new QLabel(share_sheet_text::intensityLabel(), block);
    title->setFont(st::sharing.colorLabel.font());
    ends->addWidget(title);
    ends->addStretch(1);
    m_intensityReset = new DuruvavButton(st::iconButton, KitIcon::Refresh, QString(), block);
    m_intensityReset->setObjectName(QStringLiteral("resetShareIntensity"));
    m_intensityReset->setToolTip(share_sheet_text::intensityResetTooltip());
    // Reset drops the chosen intensity so the skin's own value applies; render() hides this button
    // while no intensity is chosen.
    connect(m_intensityReset, &QAbstractButton::clicked, this,
            [this] { change({.resetDecorIntensity = true}); });
    ends->addWidget(m_intensityReset);
    layout->addLayout(ends);
    auto *sliderRow = new QHBoxLayout;
    auto *low = new QLabel(share_sheet_text::subtleLabel(), block);
    auto *high = new QLabel(share_sheet_text::boldLabel(), block);
    low->setFont(st::sharing.hint.font());
    high->setFont(st::sharing.hint.font());
    m_intensity = new QSlider(Qt::Horizontal, block);
    m_intensity->setObjectName(QStringLiteral("shareIntensity"));
    // The slider works in integer steps from 0 to sliderSteps, mapped linearly onto the intensity
    // bounds.
    m_intensity->setRange(0, st::sharing.sliderSteps);
    connect(m_intensity, &QSlider::valueChanged, this, [this](int step) {
        // Ignores values set while the slider's signals are blocked, as render() does when placing
        // the handle.
        if (m_intensity->signalsBlocked())
            return;
        // With 100 steps, for example, step 50 gives 0.02 + 0.33 × 50 / 100 = 0.185.
        const double value =
            kMinIntensity + (kMaxIntensity - kMinIntensity) * step / st::sharing.sliderSteps;
        change({.decorIntensity = value});
    });
    sliderRow->addWidget(low);
    sliderRow->addWidget(m_intensity, 1);
    sliderRow->addWidget(high);
    layout->addLayout(sliderRow);
    return block;
}

// Creates a colour tile and registers it under int(field) so render(), pickColor() and
// resetColor() can find it. Only Slots, Decor and DecorSecondary get a reset tooltip, so only
// those tiles get a reset button.
ShareColorTile *ShareCustomizationSheet::addColorTile(ColorField field, QWidget *parent)
{
    QString label;
    QString resetTip;
    switch (field) {
    case ColorField::Primary:
        label = share_sheet_text::mainBackgroundLabel();
        break;
    case ColorField::Text:
        label = share_sheet_text::textColourLabel();
        break;
    case ColorField::Slots:
        label = share_sheet_text::slotsColourLabel();
        resetTip = share_sheet_text::colourResetTooltip();
        break;
    case ColorField::Decor:
        label = share_sheet_text::styleColourLabel();
        resetTip = share_sheet_text::styleColourResetTooltip();
        break;
    case ColorField::DecorSecondary:
        label = QStringLiteral("Contraste");
        resetTip = share_sheet_text::contrastColourResetTooltip();
        break;
    }
    auto *tile = new ShareColorTile(label, resetTip, parent);
    tile->setObjectName(QStringLiteral("shareColor_%1").arg(int(field)));
    connect(tile, &ShareColorTile::clicked, this,
            [this, field] { [[maybe_unused]] QCoro::Task<void> picking = pickColor(field); });
    connect(tile, &ShareColorTile::reset, this, [this, field] { resetColor(field); });
    m_colorTiles.insert(int(field), tile);
    return tile;
}

// value() yields null for a field whose tile was never added.
ShareColorTile *ShareCustomizationSheet::colorTile(ColorField field) const
{
    return m_colorTiles.value(int(field));
}

// The three main colour tiles, then a button that copies the brand accent into the background and
// text colours.
QWidget *ShareCustomizationSheet::buildColors(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::coloursHeading(), block));
    auto *row = new QHBoxLayout;
    row->setSpacing(st::sharing.chipGap);
    for (ColorField field : {ColorField::Primary, ColorField::Text, ColorField::Slots})
        row->addWidget(addColorTile(field, block));
    row->addStretch(1);
    layout->addLayout(row);
    auto *brand = new DuruvavButton(st::ghostButton, KitIcon::Star,
                                    share_sheet_text::useBrandColoursLabel(), block);
    brand->setObjectName(QStringLiteral("shareBrandColors"));
    connect(brand, &QAbstractButton::clicked, this, [this] { applyBrandColors(); });
    layout->addWidget(brand, 0, Qt::AlignLeft);
    m_colorBlock = block;
    return block;
}

// Font tiles sit in a plain row rather than a scrolling strip; each sets only the font family.
QWidget *ShareCustomizationSheet::buildFonts(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::typographyHeading(), block));
    auto *row = new QHBoxLayout;
    row->setSpacing(st::sharing.chipGap);
    for (const QString &id : shared::shareFontIds()) {
        auto *tile = new ShareTile(shared::shareFontLabel(id),
                                   {st::sharing.tileSize, st::sharing.tileSize},
                                   fontSample(id), block);
        tile->setObjectName(QStringLiteral("shareFont_") + id);
        connect(tile, &QAbstractButton::clicked, this, [this, id] { change({.fontFamily = id}); });
        m_fontTiles.insert(id, tile);
        row->addWidget(tile);
    }
    row->addStretch(1);
    layout->addLayout(row);
    return block;
}

// Both fields start from m_options and report every edit through change().
QWidget *ShareCustomizationSheet::buildTexts(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::textsHeading(), block));
    DuruvavTextField::Options header;
    header.label = share_sheet_text::sectionTitleLabel();
    header.hint = common::availabilityLabel();
    header.text = m_options.customHeader;
    header.onChanged = [this](const QString &typed) { change({.customHeader = typed}); };
    m_header = new DuruvavTextField(header, block);
    m_header->setObjectName(QStringLiteral("shareHeaderField"));
    layout->addWidget(m_header);
    DuruvavTextField::Options footer;
    footer.label = share_sheet_text::footerTextLabel();
    footer.hint = common::bookOnBrisquevalText();
    footer.text = m_options.customFooter;
    footer.onChanged = [this](const QString &typed) { change({.customFooter = typed}); };
    m_footer = new DuruvavTextField(footer, block);
    m_footer->setObjectName(QStringLiteral("shareFooterField"));
    layout->addWidget(m_footer);
    m_textBlock = block;
    return block;
}

// Each switch row is added under the heading and calls change() with its own flag when toggled.
QWidget *ShareCustomizationSheet::buildSwitches(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *block = column(parent, &layout);
    layout->addWidget(sharingBlockLabel(share_sheet_text::optionsHeading(), block));
    const auto addSwitch = [this, block, layout](const QString &title,
                                                 std::function<void(bool)> onChanged) {
        DuruvavSwitchRow::Options row;
        row.title = title;
        row.onChanged = std::move(onChanged);
        auto *toggle = new DuruvavSwitchRow(row, block);
        layout->addWidget(toggle);
        return toggle;
    };
    m_nameSwitch = addSwitch(share_sheet_text::showSalonNameLabel(),
                             [this](bool on) { change({.showBusinessName = on}); });
    m_logoSwitch = addSwitch(share_sheet_text::showSalonPhotoLabel(),
                             [this](bool on) { change({.showLogo = on}); });
    m_logoSwitch->setObjectName(QStringLiteral("shareLogoSwitch"));
    // The photo switch only shows when the setup has a logo to put on the image.
    m_logoSwitch->setVisible(!m_setup.logo.isEmpty());
    m_serviceSwitch = addSwitch(share_sheet_text::showServiceLabel(),
                                [this](bool on) { change({.showServiceInfo = on}); });
    m_bookingSwitch = addSwitch(share_sheet_text::showBookingTextLabel(),
                                [this](bool on) { change({.showDownloadText = on}); });
    m_switchBlock = block;
    return block;
}

// Cancel finishes the layer with no value and no save; Validate runs validate(), which finishes it
// only after a successful save.
QWidget *ShareCustomizationSheet::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(st::sharing.chipGap);
    m_cancel = new DuruvavButton(st::ghostButton, KitIcon::None, common::cancelLabel(), bar);
    m_cancel->setObjectName(QStringLiteral("cancelShareLook"));
    m_validate = new DuruvavButton(st::actionButton, KitIcon::Check, common::validateLabel(), bar);
    m_validate->setObjectName(QStringLiteral("validateShareLook"));
    row->addWidget(m_cancel, 1);
    row->addWidget(m_validate, 1);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(m_validate, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = validate(); });
    return bar;
}

// The single path for edits: copyWith() builds the new options from changes, then render() brings
// every control and the preview in line with them.
void ShareCustomizationSheet::change(const Options::Changes &changes)
{
    m_options = m_options.copyWith(changes);
    render();
}

// Picking a theme also replaces the background and text colours with the theme's own, in one
// change so render() runs once.
void ShareCustomizationSheet::selectTemplate(const QString &id)
{
    const shared::ShareTemplate &look = shared::templateFor(id);
    change({.primaryColor = look.primary, .textColor = look.text, .templateId = id});
}

// Rebuilds the sample card from m_options and the fixed sample texts, then reflects m_options in
// every control of the sheet.
void ShareCustomizationSheet::render()
{
    const shared::ShareFormat &format = shared::shareFormatFor(m_options.format);
    ShareCardContent sample;
    // Fills one image's worth of sample times: a format with 6 slots per page shows 09:00 to
    // 14:00.
    sample.slotLabels = sampleSlots().mid(0, format.slotsPerPage);
    // An empty business name falls back to a default title.
    sample.title = m_options.businessName.isEmpty() ? text::defaultBusinessName()
                                                    : m_options.businessName;
    // The sample date is today's salon day.
    sample.dateLabel = text::dayLabel(salonToday(QStringLiteral("ShareCustomization.sample")));
    sample.serviceName = text::sampleService();
    sample.providerLabel = text::sampleProvider();
    sample.options = m_options;
    sample.logo = m_setup.logo;
    m_preview->setContent(sample);

    for (auto it = m_formatTiles.cbegin(); it != m_formatTiles.cend(); ++it)
        it.value()->setSelected(it.key() == format.id);
    m_formatLine->setText(QString::number(format.slotsPerPage) +
                          share_sheet_text::slotsPerImageSuffix());
    for (auto it = m_templateTiles.cbegin(); it != m_templateTiles.cend(); ++it)
        it.value()->setSelected(it.key() == m_options.templateId);
    for (auto it = m_decorationTiles.cbegin(); it != m_decorationTiles.cend(); ++it) {
        it.value()->setSelected(it.key() == m_options.decorationStyle);
        it.value()->update();
    }
    for (auto it = m_fontTiles.cbegin(); it != m_fontTiles.cend(); ++it)
        it.value()->setSelected(it.key() == m_options.fontFamily);

    // The skin resolves the colours and intensity left automatic, so the tiles below can show what
    // the image will actually use.
    const shared::ShareSkin skin =
        shared::shareSkinFor(shared::templateFor(m_options.templateId), m_options);
    colorTile(ColorField::Primary)->setColor(QColor::fromRgba(m_options.primaryColor), false);
    colorTile(ColorField::Text)->setColor(QColor::fromRgba(m_options.textColor), false);
    // An unset slot colour shows the skin's slot fill and marks the tile automatic, which hides
    // its reset button; Decor and DecorSecondary follow the same rule.
    colorTile(ColorField::Slots)
        ->setColor(m_options.slotColor ? QColor::fromRgba(*m_options.slotColor) : skin.slotFill,
                   !m_options.slotColor);
    colorTile(ColorField::Decor)
        ->setColor(m_options.decorColor ? QColor::fromRgba(*m_options.decorColor) : skin.accent,
                   !m_options.decorColor);
    colorTile(ColorField::DecorSecondary)
        ->setColor(m_options.decorSecondaryColor ? QColor::fromRgba(*m_options.decorSecondaryColor)
                                                 : skin.secondary,
                   !m_options.decorSecondaryColor);
    // A skin intensity outside 0.02 to 0.35 puts the handle at an end; inside, 0.185 maps back to
    // step 50 of 100.
    const double intensity = std::clamp(skin.intensity, kMinIntensity, kMaxIntensity);
    {
        // Blocking keeps this programmatic move from reaching change() and turning the skin's
        // value into a chosen intensity.
        const QSignalBlocker quiet(m_intensity);
        m_intensity->setValue(int(std::lround((intensity - kMinIntensity) /
                                              (kMaxIntensity - kMinIntensity) *
                                              st::sharing.sliderSteps)));
    }
    m_intensityReset->setVisible(m_options.decorIntensity.has_value());

    m_nameSwitch->setValue(m_options.showBusinessName);
    m_logoSwitch->setValue(m_options.showLogo);
    m_serviceSwitch->setValue(m_options.showServiceInfo);
    m_bookingSwitch->setValue(m_options.showDownloadText);
    // Only a differing text is written back, so the field being typed in is not reset on each
    // keystroke.
    if (m_header->text() != m_options.customHeader)
        m_header->setText(m_options.customHeader);
    if (m_footer->text() != m_options.customFooter)
        m_footer->setText(m_options.customFooter);
    // Buttons stay disabled while their save runs, so a second press cannot start another one.
    m_saveStyle->setEnabled(!m_savingPreset);
    m_validate->setEnabled(!m_validating);
}

// Rebuilds the preset strip from m_presets: old tiles are deleted later, every layout item
// including the old stretch is removed, and one tile per preset is added. Tiles capture their
// index, so the strip has to be rebuilt whenever the list changes for those indices to stay valid.
void ShareCustomizationSheet::renderPresets()
{
    for (ShareTile *tile : std::as_const(m_presetTiles))
        tile->deleteLater();
    m_presetTiles.clear();
    while (QLayoutItem *item = m_presetLayout->takeAt(0))
        delete item;
    QWidget *strip = static_cast<QScrollArea *>(m_presetRow)->widget();
    for (qsizetype i = 0; i < m_presets.size(); ++i) {
        const shared::ShareStylePreset &preset = m_presets.at(i);
        // Each tile previews the preset's resolved background gradient with its name in the
        // resolved text colour.
        const shared::ShareSkin skin =
            shared::shareSkinFor(shared::templateFor(preset.options.templateId), preset.options);
        auto *tile = new ShareTile(preset.name,
                                   {st::sharing.presetTileWidth, st::sharing.presetTileHeight},
                                   gradientPicture(skin.primary.rgba(), skin.gradientEnd.rgba()),
                                   strip);
        tile->setLabelOver(skin.text);
        // A click applies the preset; a long press asks to delete it.
        tile->setTakesLongPress(true);
        tile->setObjectName(QStringLiteral("shareStyle_%1").arg(i));
        connect(tile, &QAbstractButton::clicked, this, [this, i] { applyPreset(int(i)); });
        connect(tile, &ShareTile::longPressed, this,
                [this, i] { [[maybe_unused]] QCoro::Task<void> deleting = deletePreset(int(i)); });
        m_presetTiles.append(tile);
        m_presetLayout->addWidget(tile);
    }
    m_presetLayout->addStretch(1);
    // With no saved styles the strip is hidden, leaving the hint and the save button.
    m_presetRow->setVisible(!m_presets.isEmpty());
}

// Replaces the local list and redraws the strip; nothing is stored here.
void ShareCustomizationSheet::setPresets(const QList<shared::ShareStylePreset> &presets)
{
    m_presets = presets;
    renderPresets();
}

// Opens the full picker for one colour and, if a colour comes back while the sheet still exists,
// stores it through change(). The picker starts from the shown colour, including a skin-derived
// one for an automatic field, so confirming it turns that automatic colour into a chosen one.
QCoro::Task<void> ShareCustomizationSheet::pickColor(ColorField field)
{
    QPointer<ShareCustomizationSheet> self(this);
    const shared::ShareSkin skin =
        shared::shareSkinFor(shared::templateFor(m_options.templateId), m_options);
    const QColor primary = QColor::fromRgba(m_options.primaryColor);
    const QColor ink = QColor::fromRgba(m_options.textColor);
    QColor initial;
    // readOn is the colour the picked one will be read against: the text colour for the
    // background, the contrast colour of the current slot colour for slots, and the background for
    // the rest.
    QColor readOn = primary;
    // The recommended swatches are the light palette, except for the background and the decoration
    // colour, which get the vivid one.
    QList<QColor> recommended = shared::AccessiblePalette::light();
    switch (field) {
    case ColorField::Primary:
        initial = primary;
        readOn = ink;
        recommended = shared::AccessiblePalette::vivid();
        break;
    case ColorField::Text:
        initial = ink;
        break;
    case ColorField::Slots:
        initial = m_options.slotColor ? QColor::fromRgba(*m_options.slotColor) : skin.slotFill;
        readOn = shared::onBrandColor(initial);
        break;
    case ColorField::Decor:
        initial = m_options.decorColor ? QColor::fromRgba(*m_options.decorColor) : skin.accent;
        recommended = shared::AccessiblePalette::vivid();
        break;
    case ColorField::DecorSecondary:
        initial = m_options.decorSecondaryColor
                      ? QColor::fromRgba(*m_options.decorSecondaryColor)
                      : skin.secondary;
        break;
    }
    // The caption is the tile's label, which ShareColorTile sets as the face's accessible name.
    const QString caption = colorTile(field)->pickButton()->accessibleName();
    const std::optional<QColor> picked =
        co_await FullColorPickerSheet::open(this, readOn, initial, recommended, caption);
    // The sheet may have been closed while the picker was open; a dismissed picker leaves the
    // colour unchanged.
    if (!self || !picked)
        co_return;
    const QRgb value = picked->rgba();
    switch (field) {
    case ColorField::Primary:
        change({.primaryColor = value});
        break;
    case ColorField::Text:
        change({.textColor = value});
        break;
    case ColorField::Slots:
        change({.slotColor = value});
        break;
    case ColorField::Decor:
        change({.decorColor = value});
        break;
    case ColorField::DecorSecondary:
        change({.decorSecondaryColor = value});
        break;
    }
}

// Sends the reset flag of an optional colour so it becomes automatic again; render() then shows
// the skin's colour and hides the reset button.
void ShareCustomizationSheet::resetColor(ColorField field)
{
    switch (field) {
    case ColorField::Slots:
        change({.resetSlotColor = true});
        break;
    case ColorField::Decor:
        change({.resetDecorColor = true});
        break;
    case ColorField::DecorSecondary:
        change({.resetDecorSecondaryColor = true});
        break;
    case ColorField::Primary:
    case ColorField::Text:
        break; // always chosen: nothing automatic to go back to
    }
}

// Uses the setup's brand accent as the background and its contrast colour as the text; without an
// accent only a neutral message shows.
void ShareCustomizationSheet::applyBrandColors()
{
    if (!m_setup.brandAccent) {
        showMessage(this, share_sheet_text::noBrandColourText(), ui::SnackTone::Neutral);
        return;
    }
    const QColor brand = *m_setup.brandAccent;
    change({.primaryColor = brand.rgba(), .textColor = shared::onBrandColor(brand).rgba()});
}

// Asks for a name and adds the current options as a new saved style. A second call while one is
// saving returns at once, and at kMaxCount styles only a warning shows.
QCoro::Task<void> ShareCustomizationSheet::saveCurrentAsPreset()
{
    if (m_savingPreset)
        co_return;
    if (m_presets.size() >= shared::ShareStylePreset::kMaxCount) {
        showMessage(this, share_sheet_text::styleLimitText(), ui::SnackTone::Warning);
        co_return;
    }
    QPointer<ShareCustomizationSheet> self(this);
    ui::InputRequest request;
    request.title = share_sheet_text::nameStyleTitle();
    // Suggests the next number: with two saved styles the field starts as the prefix followed by
    // 3.
    request.initialText = share_sheet_text::myStylePrefix() + QString::number(m_presets.size() + 1);
    request.placeholder = share_sheet_text::styleNamePlaceholder();
    request.confirmLabel = common::validateLabel();
    request.cancelLabel = common::cancelLabel();
    const std::optional<QString> answer = co_await ui::Presenter(this).input(request);
    if (!self || !answer)
        co_return;
    // A name of only spaces is treated like a cancel.
    const QString name = answer->trimmed();
    if (name.isEmpty())
        co_return;
    // The flag disables the save button through render() until commitPresets() returns.
    m_savingPreset = true;
    render();
    QList<shared::ShareStylePreset> list = m_presets;
    list.append({name, m_options});
    const bool stored = co_await commitPresets(list);
    if (!self)
        co_return;
    m_savingPreset = false;
    render();
    if (stored) {
        // A failed save has already shown its own message inside commitPresets().
        showMessage(this, share_sheet_text::styleSavedText().arg(name), ui::SnackTone::Success);
    }
}

// Shows the new list at once, then stores it through the setup; if storing fails, or the setup has
// no savePresets, the previous list comes back with an error message. If the sheet is gone after
// the save, only the result is returned.
QCoro::Task<bool> ShareCustomizationSheet::commitPresets(QList<shared::ShareStylePreset> presets)
{
    QPointer<ShareCustomizationSheet> self(this);
    const QList<shared::ShareStylePreset> kept = m_presets;
    setPresets(presets);
    bool stored = false;
    if (m_setup.savePresets)
        stored = co_await m_setup.savePresets(presets);
    if (!self)
        co_return stored;
    if (!stored) {
        setPresets(kept);
        showMessage(this, share_sheet_text::styleNotSavedText(), ui::SnackTone::Danger);
    }
    co_return stored;
}

// Replaces every option with the preset's, not only the fields that differ; an index outside the
// list does nothing.
void ShareCustomizationSheet::applyPreset(int index)
{
    if (index < 0 || index >= m_presets.size())
        return;
    const shared::ShareStylePreset preset = m_presets.at(index);
    m_options = preset.options;
    render();
    showMessage(this, share_sheet_text::styleAppliedText().arg(preset.name),
                ui::SnackTone::Neutral);
}

// Asks for confirmation, then removes the style at index and commits the shorter list through
// commitPresets().
QCoro::Task<void> ShareCustomizationSheet::deletePreset(int index)
{
    if (index < 0 || index >= m_presets.size())
        co_return;
    QPointer<ShareCustomizationSheet> self(this);
    const QString name = m_presets.at(index).name;
    ui::ConfirmRequest request;
    request.title = share_sheet_text::deleteStyleQuestion().arg(name);
    request.message = share_sheet_text::styleRemovedText();
    request.confirmLabel = common::deleteLabel();
    request.cancelLabel = common::cancelLabel();
    request.destructive = true;
    const bool sure = co_await ui::Presenter(this).confirm(request);
    if (!self || !sure)
        co_return;
    // The list may have changed while the dialog was open: remove that style by its place and
    // name, or nothing.
    if (index >= m_presets.size() || m_presets.at(index).name != name)
        co_return;
    QList<shared::ShareStylePreset> list = m_presets;
    list.removeAt(index);
    co_await commitPresets(list);
}

// Stores the chosen options through the setup and finishes the layer only on success; on failure,
// or with no saveOptions, the sheet stays open with an error message.
QCoro::Task<void> ShareCustomizationSheet::validate()
{
    if (m_validating)
        co_return;
    QPointer<ShareCustomizationSheet> self(this);
    m_validating = true;
    render();
    // Copied before the await, so edits made while saving are not part of this save.
    const Options chosen = m_options;
    bool stored = false;
    if (m_setup.saveOptions)
        stored = co_await m_setup.saveOptions(chosen);
    if (!self)
        co_return;
    m_validating = false;
    render();
    if (!stored) {
        showMessage(this, share_sheet_text::appearanceNotSavedText(), ui::SnackTone::Danger);
        co_return;
    }
    // The layer finishes without a value; the stored options are the result.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

// Pairs the tour's steps in order with templates, formats, colours, texts, switches and presets;
// steps past the sixth are returned unchanged and widgets without a step are unused.
QList<CoachMarkStep> ShareCustomizationSheet::tourSteps()
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::shareCustomization);
    const QList<QWidget *> targets{m_templateList, m_formatList, m_colorBlock,
                                   m_textBlock,    m_switchBlock, m_presetBlock};
    for (qsizetype i = 0; i < steps.size() && i < targets.size(); ++i)
        steps[i].target = CoachMarkStep::widget(targets.at(i));
    return steps;
}

} // namespace brisq::app
