/*
 * Shows the salon's stored position in a card and provides the dialog that asks for one.
 * PositionBlock keeps an optional position: setPosition stores it, and render rewrites the pin
 * colour, title and detail from it. setLocating swaps the two action buttons for a loader. The
 * buttons only emit enterRequested and locateRequested, leaving the caller to act.
 * CoordinatesDialog prefills two validated fields from the current position. On confirm it
 * finishes its layer with a QPointF holding latitude then longitude, and on cancel it finishes
 * with nothing.
 */
#include "apps/pro/screens/profile/PositionBlock.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Layer.h"
#include "shared_lib/profile/Coordinates.h"
#include "shared_lib/theme/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointF>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

constexpr char32_t kPlaceGlyph = 0xE55F;        // "place"
constexpr char32_t kEditLocationGlyph = 0xE568; // "edit_location"
constexpr char32_t kMyLocationGlyph = 0xE55C;   // "my_location"

// Every icon here is drawn from the shared icon font.
Glyph materialGlyph(char32_t codePoint)
{
    return Glyph::fontGlyph(shared::AppFonts::kIcons, codePoint);
}

// The pin, in the success colour when a position is stored, muted otherwise.
class Pin : public QWidget {
public:
    explicit Pin(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(st::profileEditor.positionIcon, st::profileEditor.positionIcon);
    }
    // Set by render just before each repaint; the pin keeps no other state.
    bool stored = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppThemeColors &colors = AppThemeColors::of(this);
        materialGlyph(kPlaceGlyph)
            .paint(painter, rect(), stored ? colors.success : colors.textDisabled);
    }
};

QString plainNumber(double value)
{
    // Shortest form with up to 10 significant digits, so 48.8566 prefills as 48.8566 rather than
    // 48.856600, and 2.0 prefills as 2.
    return QString::number(value, 'g', 10);
}

} // namespace

PositionBlock::PositionBlock(QWidget *parent)
    : QWidget(parent)
    , m_pin(new Pin(this))
    , m_title(themedLabel(QString(), st::font::switchTitle, &AppThemeColors::textPrimary, this))
    , m_detail(noteLabel(QString(), this))
    , m_loader(new DuruvavSunMark(st::profileEditor.positionIcon, std::nullopt, this))
    , m_enter(new DuruvavIconButton(materialGlyph(kEditLocationGlyph),
                                    profile::enterCoordinatesLabel(), this))
    , m_locate(new DuruvavIconButton(materialGlyph(kMyLocationGlyph),
                                     profile::updateMyPositionLabel(), this))
{
    setObjectName(QStringLiteral("profilePosition"));
    m_enter->setObjectName(QStringLiteral("profilePositionEnter"));
    m_locate->setObjectName(QStringLiteral("profilePositionLocate"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(st::profileEditor.cardPadding);
    row->setSpacing(st::profileEditor.positionGap);
    row->addWidget(m_pin, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    row->addWidget(m_loader, 0, Qt::AlignVCenter);
    row->addWidget(m_enter, 0, Qt::AlignVCenter);
    row->addWidget(m_locate, 0, Qt::AlignVCenter);
    // Hidden at start, so the block opens idle until setLocating(true) is called.
    m_loader->hide();
    connect(m_enter, &QAbstractButton::clicked, this, &PositionBlock::enterRequested);
    connect(m_locate, &QAbstractButton::clicked, this, &PositionBlock::locateRequested);
    // Fills in the empty-position texts before any setPosition call.
    render();
}

void PositionBlock::setPosition(const std::optional<shared::SalonPosition> &position)
{
    m_position = position;
    render();
}

void PositionBlock::setLocating(bool locating)
{
    // The loader and the two buttons are never shown together, so neither button can be pressed
    // while locating.
    m_loader->setVisible(locating);
    m_enter->setVisible(!locating);
    m_locate->setVisible(!locating);
}

QString PositionBlock::coordinatesText() const
{
    // Joins the formatted latitude and longitude with a comma and a space; formatCoordinate
    // decides the digits. Returns an empty string when no position is stored.
    return m_position ? shared::formatCoordinate(m_position->latitude) + QStringLiteral(", ")
                            + shared::formatCoordinate(m_position->longitude)
                      : QString();
}

void PositionBlock::paintEvent(QPaintEvent *)
{
    paintCard(this, AppThemeColors::of(this).surface);
}

void PositionBlock::render()
{
    // m_pin is always the Pin built in the constructor, which is what makes the static cast hold.
    static_cast<Pin *>(m_pin)->stored = m_position.has_value();
    m_pin->update();
    if (m_position) {
        m_title->setText(profile::positionSavedTitle());
        m_detail->setText(coordinatesText());
    } else {
        m_title->setText(profile::noGpsPositionTitle());
        m_detail->setText(profile::distanceHiddenText());
    }
}

CoordinatesDialog::CoordinatesDialog(const std::optional<shared::SalonPosition> &current,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("profileCoordinatesDialog"));
    setMinimumWidth(st::profileEditor.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::profileEditor.dialogPadding);
    column->setSpacing(st::profileEditor.dialogGap);
    column->addWidget(themedLabel(profile::enterCoordinatesLabel(), st::font::emptyTitle,
                                  &AppThemeColors::textPrimary, this));
    column->addWidget(noteLabel(profile::coordinatesHint(), this));
    // Builds one field per kind. The validator returns an empty string when parseCoordinate
    // accepts the text for that kind and the error text otherwise, so one function checks both
    // fields.
    const auto coordinateField = [this](const QString &label, std::optional<double> value,
                                        shared::CoordinateKind kind) {
        DuruvavTextField::Options options;
        options.label = label;
        options.text = value ? plainNumber(*value) : QString();
        // Only a hint for the input method; acceptance is still decided by the validator.
        options.inputHints = Qt::ImhFormattedNumbersOnly;
        options.validator = [kind](const QString &text) {
            return shared::parseCoordinate(text, kind) ? QString()
                                                       : profile::invalidCoordinateText();
        };
        return new DuruvavTextField(std::move(options), this);
    };
    m_latitude = coordinateField(profile::latitudeLabel(),
                                 current ? std::optional<double>(current->latitude) : std::nullopt,
                                 shared::CoordinateKind::Latitude);
    m_longitude =
        coordinateField(profile::longitudeLabel(),
                        current ? std::optional<double>(current->longitude) : std::nullopt,
                        shared::CoordinateKind::Longitude);
    column->addWidget(m_latitude);
    column->addWidget(m_longitude);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *cancel = variantButton(common::cancelLabel(), ButtonVariant::Text, this);
    cancel->setObjectName(QStringLiteral("profileCoordinatesCancel"));
    QPushButton *ok = variantButton(common::confirmLabel(), ButtonVariant::Filled, this);
    ok->setObjectName(QStringLiteral("profileCoordinatesConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(ok, &QAbstractButton::clicked, this, &CoordinatesDialog::confirm);
}

void CoordinatesDialog::confirm()
{
    // Both fields are validated before the early return, so each shows its own error at once
    // rather than only the first failing one.
    const bool latitudeValid = m_latitude->validate();
    const bool longitudeValid = m_longitude->validate();
    if (!latitudeValid || !longitudeValid)
        return;
    // Dereferencing holds because both validate() calls just succeeded, which means
    // parseCoordinate accepted both texts. Latitude goes into x and longitude into y.
    const QPointF pair(*shared::parseCoordinate(m_latitude->text(), shared::CoordinateKind::Latitude),
                       *shared::parseCoordinate(m_longitude->text(),
                                                shared::CoordinateKind::Longitude));
    // Without an enclosing layer, the confirmed pair is dropped and nothing closes.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(pair);
}

} // namespace brisq::app::profile
