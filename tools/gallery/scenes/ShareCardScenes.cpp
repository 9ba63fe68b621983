// The share card: every template in each format, every decoration (on the square format),
// the three fonts with the switches off and a page counter; and the colour picker sheet on
// each of its tabs, with and without the readability warning.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/duruvav/FullColorPickerSheet.h"
#include "apps/pro/widgets/share_card/AvailabilityShareCard.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/theme/AccessiblePalette.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QGridLayout>
#include <QTime>

using namespace brisq;
using namespace brisq::app;

namespace {

constexpr double kScale = 0.5;
constexpr int kGap = 16;

ShareCardContent sampleContent(const shared::AvailabilityShareOptions &options)
{
    ShareCardContent content;
    const int slots = shared::shareFormatFor(options.format).slotsPerPage - 1;
    for (int i = 0; i < slots; ++i)
        content.slotLabels << QTime(9, 0).addSecs(i * 1800).toString(QStringLiteral("HH:mm"));
    content.title = QStringLiteral("Duruvav du Centre");
    content.dateLabel = pickText(QStringLiteral("Mardi 15 décembre"), QStringLiteral("Martes 15 de diciembre"));
    content.serviceName = pickText(QStringLiteral("Coupe & brushing"), QStringLiteral("Corte y peinado"));
    content.providerLabel = QStringLiteral("Awa");
    content.options = options;
    return content;
}

AvailabilityShareCard *card(const shared::AvailabilityShareOptions &options, QWidget *parent)
{
    auto *widget = new AvailabilityShareCard(sampleContent(options), parent);
    const QSize size = widget->sizeHint();
    widget->setFixedSize(int(size.width() * kScale), int(size.height() * kScale));
    return widget;
}

QGridLayout *grid(QWidget *window)
{
    auto *layout = new QGridLayout(window);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return layout;
}

shared::AvailabilityShareOptions templateOptions(const shared::ShareTemplate &look, const QString &format)
{
    shared::AvailabilityShareOptions options;
    options.templateId = look.id;
    options.primaryColor = look.primary;
    options.textColor = look.text;
    options.format = format;
    return options;
}

// The five templates side by side in one format, each with a decoration of its own.
void templatesIn(QWidget *window, const QString &format)
{
    QGridLayout *layout = grid(window);
    const QStringList decorations{shared::decoration::none, shared::decoration::circles,
                                  shared::decoration::leaf, shared::decoration::waves,
                                  shared::decoration::flower};
    int column = 0;
    for (const shared::ShareTemplate &look : shared::shareTemplates()) {
        shared::AvailabilityShareOptions options = templateOptions(look, format);
        options.decorationStyle = decorations[column % decorations.size()];
        layout->addWidget(card(options, window), 0, column++);
    }
}

void decorations(QWidget *window)
{
    QGridLayout *layout = grid(window);
    int index = 0;
    for (const QString &decoration : shared::shareDecorationIds()) {
        const shared::ShareTemplate &look = shared::shareTemplates()[index % 5];
        shared::AvailabilityShareOptions options = templateOptions(look, QStringLiteral("square"));
        options.decorationStyle = decoration;
        options.customHeader = decoration;
        layout->addWidget(card(options, window), index / 6, index % 6);
        ++index;
    }
}

// Fonts, switches off, custom texts, the pro's own colours and a page counter.
void variants(QWidget *window)
{
    QGridLayout *layout = grid(window);
    int column = 0;
    for (const QString &font : shared::shareFontIds()) {
        shared::AvailabilityShareOptions options;
        options.format = QStringLiteral("post");
        options.fontFamily = font;
        options.decorationStyle = shared::decoration::dots;
        if (font == shared::share_font::serif) {
            options.primaryColor = 0xFF8E3B5F;
            options.showBusinessName = false;
            options.customFooter = pickText(QStringLiteral("Appelez le 07 00 00 00"),
                                            QStringLiteral("Llame al 8888 0000"));
        } else if (font == shared::share_font::mono) {
            options.templateId = QStringLiteral("light");
            options.primaryColor = 0xFFE9E1CF;
            options.textColor = 0xFF1A1A1A;
            options.showServiceInfo = false;
            options.showDownloadText = false;
        }
        ShareCardContent content = sampleContent(options);
        content.pageIndex = 1;
        content.pageCount = column + 1;
        auto *widget = new AvailabilityShareCard(content, window);
        widget->setFixedSize(int(420 * kScale * 1.4), int(525 * kScale * 1.4));
        layout->addWidget(widget, 0, column++);
    }
}

void picker(QWidget *window, std::optional<QColor> initial, FullColorPickerSheet::Section section,
            QColor textColor)
{
    gallery::backdropPage(window);
    auto *sheet = new FullColorPickerSheet(
        textColor, initial, shared::AccessiblePalette::vivid().mid(0, 12),
        pickText(QStringLiteral("Couleur du fond de l'image"), QStringLiteral("Color del fondo de la imagen")));
    sheet->followArea(window);
    ui::SheetOptions options;
    options.enableDrag = false;
    options.showDragHandle = false;
    (void)ui::Presenter(window).showSheet(sheet, options);
    sheet->selectSection(section);
}

} // namespace

BRISQ_GALLERY_SCENE(shareCardsTall, "share-cards-tall", 1146, 452,
                    [](QWidget *w) { templatesIn(w, QStringLiteral("tall")); });
BRISQ_GALLERY_SCENE(shareCardsStory, "share-cards-story", 1146, 406,
                    [](QWidget *w) { templatesIn(w, QStringLiteral("story")); });
BRISQ_GALLERY_SCENE(shareCardsPost, "share-cards-post", 1146, 295,
                    [](QWidget *w) { templatesIn(w, QStringLiteral("post")); });
BRISQ_GALLERY_SCENE(shareCardsSquare, "share-cards-square", 1146, 242,
                    [](QWidget *w) { templatesIn(w, QStringLiteral("square")); });
BRISQ_GALLERY_SCENE(shareCardDecorations, "share-card-decorations", 1372, 484, decorations);
BRISQ_GALLERY_SCENE(shareCardVariants, "share-card-variants", 958, 400, variants);
BRISQ_GALLERY_SCREEN(colorPickerRecommended, "color-picker-recommended", [](QWidget *w) {
    picker(w, shared::AccessiblePalette::vivid()[3], FullColorPickerSheet::Section::Recommended,
           Qt::white);
});
BRISQ_GALLERY_SCREEN(colorPickerPalette, "color-picker-palette", [](QWidget *w) {
    picker(w, QColor(0xFF, 0xEB, 0x3B), FullColorPickerSheet::Section::Palette, Qt::white);
});
BRISQ_GALLERY_SCREEN(colorPickerCustom, "color-picker-custom", [](QWidget *w) {
    picker(w, QColor(0x22, 0x50, 0x3F), FullColorPickerSheet::Section::Custom, Qt::white);
});
