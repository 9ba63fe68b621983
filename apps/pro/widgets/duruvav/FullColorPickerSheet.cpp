#include "apps/pro/widgets/duruvav/FullColorPickerSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/HueValuePicker.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/MaterialPalettePicker.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/theme/AppFonts.h"
#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/ColorCodes.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {

constexpr double kReadableContrast = 4.5;
constexpr char32_t kKeyboardHideGlyph = 0xE31A; // "keyboard_hide" of the icon font
// The preview's code is black on colours at least this luminous, white below.
constexpr double kDarkCodeFrom = 0.5;

const QString kRecommended = QStringLiteral("recommended");
const QString kPalette = QStringLiteral("palette");
const QString kCustom = QStringLiteral("custom");

// A painted part that shows the current colour.
class ColorView : public QWidget {
public:
    using QWidget::QWidget;
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    QColor m_color;
};

// The grab handle, then the title, the current colour's swatch and its code.
class PickerHeading : public ColorView {
public:
    PickerHeading(const st::ColorPickerStyle &style, QWidget *parent)
        : ColorView(parent)
        , m_style(style)
    {
        m_title = widgettext::chooseColourTitle();
        const double titleHeight = QFontMetricsF(style.title.font()).height();
        setFixedHeight(style.handleHeight + style.handleGap
                       + int(std::ceil(std::max<double>(style.swatchSize, titleHeight))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF handle((width() - m_style.handleWidth) / 2.0, 0, m_style.handleWidth,
                            m_style.handleHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.border);
        painter.drawRoundedRect(handle, handle.height() / 2, handle.height() / 2);

        const QRectF row(0, m_style.handleHeight + m_style.handleGap, width(),
                         height() - m_style.handleHeight - m_style.handleGap);
        painter.setFont(m_style.title.font());
        painter.setPen(colors.textPrimary);
        const double titleWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_title);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, m_title);

        const double size = m_style.swatchSize;
        const QRectF swatch(titleWidth + m_style.swatchGap, row.center().y() - size / 2, size, size);
        const double ring = m_style.swatchRing;
        painter.setPen(QPen(colors.border, ring));
        painter.setBrush(m_color);
        painter.drawEllipse(swatch.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        painter.setFont(m_style.code.font());
        painter.setPen(colors.textSecondary);
        painter.drawText(row.adjusted(swatch.right() + m_style.swatchGap, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, shared::hexCode(m_color));
    }

private:
    const st::ColorPickerStyle &m_style;
    QString m_title;
};

// One recommended shade: a round swatch; the current one ringed in ink, glowing in its own
// colour and checked.
class ShadeSwatch : public QAbstractButton {
public:
    ShadeSwatch(const QColor &color, const st::ColorPickerStyle &style, QWidget *parent)
        : QAbstractButton(parent)
        , m_color(color)
        , m_style(style)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(shared::hexCode(color));
        const int outer = style.shadeSize + int(2 * style.glowRadius);
        setFixedSize(outer, outer);
    }
    const QColor &color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(m_style.glowRadius, m_style.glowRadius,
                                                    -m_style.glowRadius, -m_style.glowRadius);
        if (isChecked()) {
            QRadialGradient glow(disc.center(), disc.width() / 2 + m_style.glowRadius);
            glow.setColorAt(disc.width() / 2 / (disc.width() / 2 + m_style.glowRadius),
                            kit::withAlpha(m_color, m_style.glowOpacity));
            glow.setColorAt(1, kit::withAlpha(m_color, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(rect());
        }
        const double ring = isChecked() ? m_style.selectedRing : 0;
        painter.setPen(isChecked() ? QPen(colors.ink, ring) : Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(disc.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        if (isChecked()) {
            const double check = m_style.checkSize;
            paintKitIcon(painter, KitIcon::Check,
                         QRectF(disc.center().x() - check / 2, disc.center().y() - check / 2, check, check),
                         shared::onBrandColor(m_color));
        }
    }

private:
    QColor m_color;
    const st::ColorPickerStyle &m_style;
};

// While a field is being typed in: a large box of the current colour with its code.
class LivePreview : public ColorView {
public:
    LivePreview(const st::ColorPickerStyle &style, QWidget *parent)
        : ColorView(parent)
        , m_style(style)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors.border, 1));
        painter.setBrush(m_color);
        painter.drawRoundedRect(box, m_style.previewRadius, m_style.previewRadius);
        painter.setFont(m_style.previewCode.font());
        painter.setPen(shared::relativeLuminance(m_color) >= kDarkCodeFrom ? Qt::black : Qt::white);
        painter.drawText(box, Qt::AlignCenter, shared::hexCode(m_color));
    }

private:
    const st::ColorPickerStyle &m_style;
};

// The rest of the custom tab's height: the picker takes it less a small gap, within bounds.
class PickerSlot : public QWidget {
public:
    PickerSlot(HueValuePicker *picker, const st::ColorPickerStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_picker(picker)
        , m_style(style)
    {
        picker->setParent(this);
        setMinimumHeight(style.pickerMin + style.pickerGap);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int size = std::clamp(height() - m_style.pickerGap, m_style.pickerMin, m_style.pickerMax);
        m_picker->setGeometry(0, 0, width(), size);
    }

private:
    HueValuePicker *m_picker;
    const st::ColorPickerStyle &m_style;
};

// A themed label that wraps.
QLabel *wrappingLabel(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*role,
                      QWidget *parent)
{
    QLabel *label = themedLabel(text, font, role, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

QCoro::Task<std::optional<QColor>> FullColorPickerSheet::open(QWidget *context, QColor textColor,
                                                              std::optional<QColor> initial,
                                                              QList<QColor> recommended,
                                                              QString caption)
{
    return open(
        context,
        [textColor](const QColor &color) {
            return shared::contrastRatio(color, textColor) < kReadableContrast;
        },
        std::move(initial), std::move(recommended), std::move(caption));
}

QCoro::Task<std::optional<QColor>> FullColorPickerSheet::open(QWidget *context,
                                                              ReadsPoorly readsPoorly,
                                                              std::optional<QColor> initial,
                                                              QList<QColor> recommended,
                                                              QString caption)
{
    auto *sheet = new FullColorPickerSheet(QColor(), initial, recommended, caption);
    sheet->setReadsPoorly(std::move(readsPoorly));
    const ui::Presenter presenter(context);
    if (presenter.host())
        sheet->followArea(presenter.host()->area());
    ui::SheetOptions options;
    options.enableDrag = false;
    options.showDragHandle = false; // the sheet draws its own
    const QVariant chosen = co_await presenter.showSheet(sheet, options);
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return chosen.value<QColor>();
}

FullColorPickerSheet::FullColorPickerSheet(const QColor &textColor,
                                           const std::optional<QColor> &initial,
                                           const QList<QColor> &recommended, const QString &caption,
                                           QWidget *parent, const st::ColorPickerStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_readsPoorly([textColor](const QColor &color) {
        return shared::contrastRatio(color, textColor) < kReadableContrast;
    })
    , m_recommended(recommended)
{
    if (initial) {
        m_color = *initial;
    } else if (!recommended.isEmpty()) {
        m_color = recommended.first();
    } else {
        brisq::logError(QStringLiteral("FullColorPickerSheet"),
                         QStringLiteral("opened without a colour or a recommended one"));
        m_color = Qt::black;
    }
    const bool recommendedColor = std::any_of(recommended.begin(), recommended.end(),
                                              [this](const QColor &c) { return c.rgba() == m_color.rgba(); });
    m_section = recommendedColor ? Section::Recommended : Section::Custom;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.sideMargin, style.topMargin, style.sideMargin, style.bottomMargin);
    column->setSpacing(style.sectionGap);

    auto *heading = new PickerHeading(style, this);
    m_heading = heading;
    column->addWidget(heading);

    m_warning = new QWidget(this);
    auto *warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(style.warningGap);
    auto *warningIcon = new QLabel(m_warning);
    warningIcon->setFixedSize(style.warningIconSize, style.warningIconSize);
    auto *warningText = wrappingLabel(common::lowContrastText(), style.warning,
                                      &AppThemeColors::warning, m_warning);
    kit::onThemeChanged(warningIcon, [warningIcon, size = style.warningIconSize] {
        warningIcon->setPixmap(Glyph(KitIcon::Warning)
                                   .toIcon(AppThemeColors::of(warningIcon).warning, size)
                                   .pixmap(size, size));
    });
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    warningRow->addWidget(warningText, 1);
    column->addWidget(m_warning);

    m_sections = new DuruvavSegmented({{kRecommended, widgettext::recommendedTab()},
                                       {kPalette, widgettext::paletteTab()},
                                       {kCustom, common::customLabel()}},
                                      kCustom, this);
    connect(m_sections, &DuruvavChoiceRow::changed, this, [this](const QString &value) {
        selectSection(value == kRecommended ? Section::Recommended
                      : value == kPalette   ? Section::Palette
                                            : Section::Custom);
    });
    column->addWidget(m_sections);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildRecommended(caption));
    m_palette = new MaterialPalettePicker(nullptr, style);
    connect(m_palette, &MaterialPalettePicker::colorPicked, this, &FullColorPickerSheet::setColor);
    // The palette keeps its height; a short window scrolls it.
    QScrollArea *palettePage = sheetScrollArea(nullptr);
    palettePage->setFocusPolicy(Qt::NoFocus); // choosing a shade leaves a field its focus
    palettePage->setWidget(m_palette);
    m_pages->addWidget(palettePage);
    m_pages->addWidget(buildCustom());
    column->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(style.buttonGap);
    m_cancel = new DuruvavButton(st::ghostButton, {}, common::cancelLabel(), this);
    m_save = new DuruvavButton(st::actionButton, {}, common::saveLabel(), this);
    for (DuruvavButton *button : {m_cancel, m_save}) {
        button->setFullWidth(true);
        buttons->addWidget(button, 1);
    }
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QVariant::fromValue(m_color));
    });
    column->addLayout(buttons);

    connect(qApp, &QApplication::focusChanged, this, [this] { followFocus(); });
    setColor(m_color);
    selectSection(m_section);
}

FullColorPickerSheet::~FullColorPickerSheet()
{
    // The fields die after this body; their losing the focus must not reach the sheet.
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget *FullColorPickerSheet::buildRecommended(const QString &caption)
{
    QScrollArea *scroll = sheetScrollArea(nullptr);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m_style->sectionGap);
    column->addWidget(
        wrappingLabel(caption, m_style->caption, &AppThemeColors::textSecondary, content));
    // The swatches' glow takes part of the gap between them.
    const int gap = std::max(0, m_style->shadeGap - int(2 * m_style->glowRadius));
    auto *shades = new QWidget(content);
    auto *flow = new FlowLayout(gap, gap, shades);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QColor &color : m_recommended) {
        auto *swatch = new ShadeSwatch(color, *m_style, shades);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { setColor(color); });
        flow->addWidget(swatch);
        m_swatches.append(swatch);
    }
    column->addWidget(shades);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *FullColorPickerSheet::buildCustom()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m_style->sectionGap);

    auto *hexRow = new QHBoxLayout;
    hexRow->setSpacing(m_style->channelGap);
    DuruvavTextField::Options hex;
    hex.label = widgettext::hexCodeLabel();
    hex.prefixText = QStringLiteral("#");
    hex.maxLength = 6;
    hex.keyboardAction = Qt::EnterKeyDone;
    hex.inputHints = Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText;
    hex.inputFilter = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")));
    hex.onChanged = [this](const QString &text) { onHexEdited(text); };
    m_hex = new DuruvavTextField(hex, page);
    hexRow->addWidget(m_hex, 1);
    m_hideKeyboard = new DuruvavButton(st::iconButton,
                                       Glyph::fontGlyph(shared::AppFonts::kIcons, kKeyboardHideGlyph),
                                       QString(), page);
    m_hideKeyboard->setAccessibleName(widgettext::hideKeyboardLabel());
    connect(m_hideKeyboard, &QAbstractButton::clicked, this, [] {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    });
    hexRow->addWidget(m_hideKeyboard, 0, Qt::AlignBottom);
    column->addLayout(hexRow);

    auto *channels = new QHBoxLayout;
    channels->setSpacing(m_style->channelGap);
    channels->addStretch(1);
    const QStringList labels{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int i = 0; i < labels.size(); ++i) {
        DuruvavTextField::Options options;
        options.label = labels[i];
        options.maxLength = 3;
        options.keyboardAction = Qt::EnterKeyDone;
        options.inputHints = Qt::ImhDigitsOnly;
        options.inputFilter = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")));
        options.onChanged = [this, i](const QString &text) { onChannelEdited(i, text); };
        auto *field = new DuruvavTextField(options, page);
        field->setFixedWidth(m_style->channelFieldWidth);
        channels->addWidget(field);
        m_channels.append(field);
    }
    channels->addStretch(1);
    column->addLayout(channels);

    m_freeArea = new QStackedWidget(page);
    m_picker = new HueValuePicker(nullptr, *m_style);
    connect(m_picker, &HueValuePicker::colorChanged, this, &FullColorPickerSheet::setColor);
    m_freeArea->addWidget(new PickerSlot(m_picker, *m_style, m_freeArea));
    m_preview = new LivePreview(*m_style, m_freeArea);
    m_freeArea->addWidget(m_preview);
    column->addWidget(m_freeArea, 1);
    return page;
}

int FullColorPickerSheet::heightFor(int areaHeight, const st::ColorPickerStyle &style)
{
    const int most = int(style.maxShare * areaHeight);
    return std::clamp(areaHeight - style.heightInset, std::min(style.minHeight, most), most);
}

void FullColorPickerSheet::followArea(QWidget *area)
{
    if (m_area)
        m_area->removeEventFilter(this);
    m_area = area;
    if (!area)
        return;
    area->installEventFilter(this);
    setFixedHeight(heightFor(area->height(), *m_style));
}

bool FullColorPickerSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        setFixedHeight(heightFor(m_area->height(), *m_style));
    return QWidget::eventFilter(watched, event);
}

void FullColorPickerSheet::selectSection(Section section)
{
    m_section = section;
    const QString value = section == Section::Recommended ? kRecommended
                          : section == Section::Palette   ? kPalette
                                                          : kCustom;
    m_sections->setSelected(value);
    m_pages->setCurrentIndex(int(section));
}

bool FullColorPickerSheet::warningShown() const
{
    return !m_warning->isHidden();
}

void FullColorPickerSheet::setColor(const QColor &color)
{
    m_color = color;
    static_cast<ColorView *>(m_heading)->setColor(color);
    for (QWidget *widget : std::as_const(m_swatches)) {
        auto *swatch = static_cast<ShadeSwatch *>(widget);
        swatch->setChecked(swatch->color().rgba() == color.rgba());
    }
    m_palette->setColor(color);
    m_picker->setColor(color);
    static_cast<ColorView *>(m_preview)->setColor(color);
    refreshFields();
    refreshWarning();
}

void FullColorPickerSheet::onHexEdited(const QString &text)
{
    if (const std::optional<QColor> color = shared::colorFromHexDigits(text))
        setColor(*color);
}

void FullColorPickerSheet::onChannelEdited(int channel, const QString &text)
{
    const shared::ColorChannel which = channel == 0   ? shared::ColorChannel::Red
                                       : channel == 1 ? shared::ColorChannel::Green
                                                      : shared::ColorChannel::Blue;
    if (const std::optional<QColor> color = shared::withChannelText(m_color, which, text))
        setColor(*color);
}

void FullColorPickerSheet::followFocus()
{
    bool editing = m_hex->lineEdit()->hasFocus();
    for (DuruvavTextField *field : std::as_const(m_channels))
        editing = editing || field->lineEdit()->hasFocus();
    if (editing == m_editing)
        return;
    m_editing = editing;
    m_freeArea->setCurrentWidget(editing ? m_preview : m_freeArea->widget(0));
}

void FullColorPickerSheet::refreshFields()
{
    // A field being typed in keeps what is typed.
    if (!m_hex->lineEdit()->hasFocus())
        m_hex->setText(shared::hexDigits(m_color));
    const int values[] = {m_color.red(), m_color.green(), m_color.blue()};
    for (int i = 0; i < m_channels.size(); ++i) {
        if (!m_channels[i]->lineEdit()->hasFocus())
            m_channels[i]->setText(QString::number(values[i]));
    }
}

void FullColorPickerSheet::setReadsPoorly(ReadsPoorly readsPoorly)
{
    m_readsPoorly = std::move(readsPoorly);
    refreshWarning();
}

void FullColorPickerSheet::refreshWarning()
{
    m_warning->setHidden(!m_readsPoorly(m_color));
}

} // namespace brisq::app
