/*
 * Builds two collapsible cards over a shared ProfileForm: the day card first, then the night card.
 * Each control only writes the form: the default/custom chips, the theme cards, the ambiance cards
 * and the two colour rows. Every write then goes through changed(), which calls the optional
 * onChanged callback and then render(). render() is the only place that sets widget state. It
 * reads the form every time, so labels, chips, the stacked view, the rows, the header dots and the
 * previews always follow the form. refresh() only stores the services used by the previews and
 * renders again.
 */
#include "apps/pro/screens/profile/BrandColoursSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/BrandSwatches.h"
#include "apps/pro/screens/profile/SalonPagePreview.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/profile/BrandChoice.h"
#include "shared_lib/theme/ColorCodes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

const st::BrandColoursStyle &s = st::brandColours;
const QString kDefaultMode = QStringLiteral("default");
const QString kCustomMode = QStringLiteral("custom");

QString defaultWord()
{
    return profile::defaultColoursLabel();
}

QString customWord()
{
    return common::customLabel();
}

// A key that is not in the map falls back to the key itself for both texts, so an unknown theme
// shows its raw key. pickText then chooses one text of the pair.
QString themeLabel(const QString &key)
{
    static const QMap<QString, QPair<QString, QString>> labels{
        {"ocean", {"Océan", "Océano"}},          {"sage", {"Sauge", "Salvia"}},
        {"terracotta", {"Terracotta", "Terracota"}}, {"blush", {"Rose poudré", "Rosa empolvado"}},
        {"lavender", {"Lavande", "Lavanda"}},    {"lagoon", {"Lagune", "Laguna"}},
        {"elegant", {"Élégance", "Elegancia"}},  {"bordeaux", {"Bordeaux", "Burdeos"}},
    };
    const QPair<QString, QString> pair = labels.value(key, {key, key});
    return pickText(pair.first, pair.second);
}

// Keys come from the account table's ambiance constants. An unknown key is shown as it stands, as
// in themeLabel.
QString ambianceLabel(const QString &key)
{
    namespace ambiance = shared::tables::professionals::brand_ambiance;
    static const QMap<QString, QPair<QString, QString>> labels{
        {ambiance::creme, {"Crème", "Crema"}},
        {ambiance::ivoire, {"Ivoire", "Marfil"}},
        {ambiance::sable, {"Sable", "Arena"}},
        {ambiance::encre, {"Encre", "Tinta"}},
    };
    const QPair<QString, QString> pair = labels.value(key, {key, key});
    return pickText(pair.first, pair.second);
}

QLabel *small(const QString &text, QWidget *parent)
{
    return noteLabel(text, parent);
}

QLabel *heading(const QString &text, QWidget *parent)
{
    return themedLabel(text, st::font::smallStrong, &AppThemeColors::textPrimary, parent);
}

// A card whose header (dots, title, mode) shows or hides its body; the header's dots, which
// render() colours, are appended to `dots`.
QWidget *collapsible(const QString &title, int dotCount, QList<ColourSwatch *> &dots, QLabel *mode,
                     QWidget *body, QWidget *parent)
{
    auto *frame = new CardFrame(parent);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(st::profileEditor.cardPadding);
    column->setSpacing(st::profileEditor.rowGap);
    auto *header = new QPushButton(frame);
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The dots start with an invalid colour. render() gives them their colours after all cards are
    // built.
    for (int i = 0; i < dotCount; ++i) {
        auto *swatch = new ColourSwatch(QColor(), s.dot, header);
        // Dots, title and mode are made transparent to the mouse, so a click anywhere on the
        // header reaches the button and toggles the body.
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(swatch);
        dots.append(swatch);
    }
    QLabel *titleLabel =
        themedLabel(title, st::font::bodyStrong, &AppThemeColors::textPrimary, header);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(titleLabel, 1);
    // The mode label is created without a parent by its caller and is reparented into the header
    // here.
    mode->setParent(header);
    mode->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mode);
    // Keeps the flat header at least 8 pixels taller than the title's size hint.
    header->setMinimumHeight(titleLabel->sizeHint().height() + 8);
    column->addWidget(header);
    body->setParent(frame);
    // Cards start collapsed. Only a header click, setExpanded or expandCard shows the body.
    body->hide();
    column->addWidget(body);
    QObject::connect(header, &QPushButton::clicked, body, [body] { body->setVisible(!body->isVisible()); });
    return frame;
}

} // namespace

// The day card is built before the night card, so m_bodies holds the day body at index 0, which
// expandCard relies on. render() runs last because it dereferences every widget pointer that the
// builders set.
BrandColoursSection::BrandColoursSection(shared::ProfileForm &form, std::function<void()> onChanged,
                                         QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("brandColoursSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.sectionGap);
    column->addWidget(buildDayCard());
    column->addWidget(buildNightCard());
    render();
}

QWidget *BrandColoursSection::buildDayCard()
{
    // The body has no parent here; collapsible() reparents it into the card frame.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.rowGap);
    // Left empty here; render() writes the caption.
    m_dayCaption = heading(QString(), body);
    m_dayCaption->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_dayCaption);
    m_dayPreview = new SalonPagePreview(false, body);
    column->addWidget(m_dayPreview, 0, Qt::AlignHCenter);
    m_mode = new DuruvavSegmented({{kDefaultMode, defaultWord()}, {kCustomMode, customWord()}},
                                  kDefaultMode, body);
    // The chips only route the choice. resetToDefault and chooseCustom write the form, and
    // render() then sets the chips back from the form.
    connect(m_mode, &DuruvavChoiceRow::changed, this, [this](const QString &value) {
        if (value == kDefaultMode)
            resetToDefault();
        else
            chooseCustom();
    });
    column->addWidget(m_mode);

    column->addWidget(heading(profile::suggestedThemesHeading(), body));
    column->addWidget(small(profile::themeTapHint(), body));
    QList<QWidget *> themes;
    const QList<shared::BrandAccent> &accents = shared::kBrandAccents();
    // m_themes is filled in the order of kBrandAccents, which render() relies on when it pairs
    // m_themes[i] with accents[i]. The captured index is checked again in applyTheme.
    for (int i = 0; i < accents.size(); ++i) {
        auto *card = new AccentCard(accents[i], themeLabel(accents[i].key));
        connect(card, &QAbstractButton::clicked, this, [this, i] { applyTheme(i); });
        m_themes.append(card);
        themes.append(card);
    }
    column->addWidget(sideStrip(themes, s.stripHeight, body));

    // Page 0 holds the default swatches and page 1 the custom editor. render() picks the page from
    // isDefaultBrandMode, and showsDefaultView reads page 0.
    m_views = new QStackedWidget(body);
    auto *defaults = new QWidget;
    auto *defaultColumn = new QVBoxLayout(defaults);
    defaultColumn->setContentsMargins(0, 0, 0, 0);
    auto *swatches = new QHBoxLayout;
    const shared::BrandAmbiance &ambiance = shared::kDefaultAmbiance();
    // These swatches show the fixed default accent, background and surface, not the form's values,
    // so the default view does not change when the form does.
    const QList<QPair<QColor, QString>> shown{
        {shared::defaultBrandAccent(), profile::accentSwatchLabel()},
        {ambiance.background, profile::ambianceSwatchLabel()},
        {ambiance.surface, profile::surfaceSwatchLabel()}};
    for (const auto &[colour, label] : shown) {
        auto *item = new QVBoxLayout;
        auto *swatch = new ColourSwatch(colour, s.swatch, defaults);
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        item->addWidget(swatch, 0, Qt::AlignHCenter);
        QLabel *caption = small(label, defaults);
        caption->setAlignment(Qt::AlignHCenter);
        item->addWidget(caption);
        swatches->addLayout(item);
    }
    swatches->addStretch(1);
    defaultColumn->addLayout(swatches);
    defaultColumn->addWidget(small(profile::appColoursUsedText(), defaults));
    m_views->addWidget(defaults);

    auto *custom = new QWidget;
    auto *customColumn = new QVBoxLayout(custom);
    customColumn->setContentsMargins(0, 0, 0, 0);
    customColumn->setSpacing(st::profileEditor.rowGap);
    m_dayRow = new ColourRow(profile::accentuationLabel(), profile::accentuationHint(),
                             shared::defaultBrandAccent(), custom);
    connect(m_dayRow, &ColourRow::chosen, this, [this](const QColor &c) { setAccent(false, c); });
    customColumn->addWidget(m_dayRow);
    customColumn->addWidget(heading(profile::ambianceSwatchLabel(), custom));
    customColumn->addWidget(small(profile::backgroundHint(), custom));
    QList<QWidget *> ambiances;
    for (const shared::BrandAmbiance &item : shared::brandAmbiances()) {
        auto *card = new AmbianceCard(item, ambianceLabel(item.key));
        // The key is copied so the lambda does not depend on the loop's reference to the ambiance
        // item.
        const QString key = item.key;
        connect(card, &QAbstractButton::clicked, this, [this, key] { applyAmbiance(key); });
        m_ambiances.append(card);
        ambiances.append(card);
    }
    customColumn->addWidget(sideStrip(ambiances, s.stripHeight, custom));
    customColumn->addWidget(small(profile::coloursVisibleNote(), custom));
    m_views->addWidget(custom);
    column->addWidget(m_views);

    // Created without a parent; collapsible() reparents it into the header.
    m_dayMode = small(QString(), nullptr);
    m_bodies.append(body);
    // Three dots, matching the three colours render() builds for the day: accent, ambiance
    // background and ambiance surface.
    return collapsible(profile::brandColoursTitle(), 3, m_dayDots, m_dayMode, body, this);
}

QWidget *BrandColoursSection::buildNightCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.rowGap);
    QLabel *nightCaption = heading(profile::nightPreviewLabel(), body);
    nightCaption->setAlignment(Qt::AlignHCenter);
    column->addWidget(nightCaption);
    m_nightPreview = new SalonPagePreview(true, body);
    column->addWidget(m_nightPreview, 0, Qt::AlignHCenter);
    m_nightRow = new ColourRow(profile::nightAccentLabel(), profile::nightAccentHint(),
                               shared::defaultNightBrandAccent(), body);
    connect(m_nightRow, &ColourRow::chosen, this, [this](const QColor &c) { setAccent(true, c); });
    column->addWidget(m_nightRow);
    column->addWidget(small(profile::nightDefaultNote(), body));
    m_nightMode = small(QString(), nullptr);
    m_bodies.append(body);
    // One dot only: render() colours m_nightDots.first() with the night accent.
    return collapsible(profile::nightColoursTitle(), 1, m_nightDots, m_nightMode, body, this);
}

void BrandColoursSection::setExpanded(bool expanded)
{
    for (QWidget *body : std::as_const(m_bodies))
        body->setVisible(expanded);
}

void BrandColoursSection::expandCard(bool night)
{
    // The day card is built first.
    if (QWidget *body = m_bodies.value(night ? 1 : 0))
        body->setVisible(true);
}

QString BrandColoursSection::modeText() const
{
    return m_dayMode->text();
}

QString BrandColoursSection::previewCaption() const
{
    return m_dayCaption->text();
}

bool BrandColoursSection::showsDefaultView() const
{
    return m_views->currentIndex() == 0;
}

// When the form is already in custom mode, nothing is written and onChanged is not called;
// render() only puts the chips back on custom.
void BrandColoursSection::chooseCustom()
{
    if (!shared::isDefaultBrandMode(m_form)) {
        render();
        return;
    }
    // Otherwise the default accent is written as an explicit day accent in hex. changed() then
    // notifies the editor and render() decides the mode from the form again.
    m_form.brandAccentColor = shared::hexCode(shared::defaultBrandAccent());
    changed();
}

void BrandColoursSection::resetToDefault()
{
    shared::resetBrandToDefault(m_form);
    changed();
}

// An index outside kBrandAccents is ignored without notifying.
void BrandColoursSection::applyTheme(int index)
{
    const QList<shared::BrandAccent> &accents = shared::kBrandAccents();
    if (index < 0 || index >= accents.size())
        return;
    shared::applyBrandAccent(m_form, accents[index]);
    changed();
}

void BrandColoursSection::applyAmbiance(const QString &key)
{
    // The form stores the key of the ambiance that ambianceForKey resolves, not the raw argument.
    m_form.brandAmbiance = shared::ambianceForKey(key).key;
    changed();
}

void BrandColoursSection::setAccent(bool night, const QColor &colour)
{
    (night ? m_form.brandDarkAccentColor : m_form.brandAccentColor) = shared::hexCode(colour);
    changed();
}

void BrandColoursSection::changed()
{
    // The callback is optional. It runs before render(), so the editor sees the changed form
    // before the widgets are redrawn.
    if (m_onChanged)
        m_onChanged();
    render();
}

void BrandColoursSection::refresh(const std::optional<QVariantList> &services)
{
    // A missing list is stored as it is and handed to the previews unchanged.
    m_services = services;
    render();
}

void BrandColoursSection::render()
{
    // This one flag drives the mode label, the caption suffix, the chips and the stacked page.
    const bool isDefault = shared::isDefaultBrandMode(m_form);
    m_dayMode->setText(isDefault ? defaultWord() : customWord());
    const QString caption = profile::clientPreviewCaption();
    // With caption "Aperçu" and the default word "Par défaut", the default mode shows "Aperçu  ·
    // PAR DÉFAUT", while custom mode shows "Aperçu" alone.
    m_dayCaption->setText(isDefault ? caption + QStringLiteral("  ·  ") + defaultWord().toUpper() : caption);
    // The night label reads as custom only when the dark accent field parses to a colour; an empty
    // or unparseable value reads as default.
    m_nightMode->setText(shared::brandColourValue(m_form.brandDarkAccentColor) ? customWord()
                                                                              : defaultWord());
    m_mode->setSelected(isDefault ? kDefaultMode : kCustomMode);
    const QList<shared::BrandAccent> &accents = shared::kBrandAccents();
    // Loops over m_themes but indexes accents, relying on both lists having the order set in
    // buildDayCard.
    for (int i = 0; i < m_themes.size(); ++i)
        m_themes[i]->setApplied(shared::isAccentApplied(m_form, accents[i]));
    for (AmbianceCard *card : std::as_const(m_ambiances))
        card->setChosen(card->key() == m_form.brandAmbiance);
    m_views->setCurrentIndex(isDefault ? 0 : 1);
    // A field without a usable colour gives nullopt, which clears the row's selection and warning.
    m_dayRow->setColour(shared::brandColourValue(m_form.brandAccentColor));
    m_nightRow->setColour(shared::brandColourValue(m_form.brandDarkAccentColor));
    const shared::BrandAmbiance &ambiance = shared::ambianceForKey(m_form.brandAmbiance);
    const QList<QColor> dayDots{
        shared::brandColourValue(m_form.brandAccentColor).value_or(shared::defaultBrandAccent()),
        ambiance.background, ambiance.surface};
    for (qsizetype i = 0; i < m_dayDots.size(); ++i)
        m_dayDots[i]->setColour(dayDots.value(i));
    m_nightDots.first()->setColour(shared::brandColourValue(m_form.brandDarkAccentColor)
                                       .value_or(shared::defaultNightBrandAccent()));
    // Both previews are rebuilt from the form and the stored services on every render; only the
    // night flag differs.
    m_dayPreview->setContent(SalonPagePreview::contentOf(m_form, m_services, false));
    m_nightPreview->setContent(SalonPagePreview::contentOf(m_form, m_services, true));
}

} // namespace brisq::app::profile
