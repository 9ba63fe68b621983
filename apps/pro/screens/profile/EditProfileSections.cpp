// The profile editor's form, built once per load: the owner's status, salon, categories,
// featured service, links and position, or the staff member's salon notice; then everyone's
// personal details and links.
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/profile/EditProfileScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/CategoriesCard.h"
#include "apps/pro/screens/profile/PositionBlock.h"
#include "apps/pro/screens/profile/RegionPickers.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/regions/GeoRegionsService.h"
#include "shared_lib/theme/AppFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::profile {

using shared::ProfileText;

namespace {

// Code point in the AppFonts::kIcons font, drawn as the icon of the pets switch.
constexpr char32_t kPetsGlyph = 0xE91D; // "pets"

// Section headings are shown upper-cased in the secondary text colour.
QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    return themedLabel(text.toUpper(), st::font::label, &AppThemeColors::textSecondary, parent);
}

// A bordered card holding the widgets one under the other.
QWidget *card(const QList<QWidget *> &widgets, QWidget *parent)
{
    // Reparents each widget into the frame. Callers pass widgets built with no parent, and the
    // frame then owns them.
    auto *frame = new CardFrame(parent);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(st::profileEditor.cardPadding);
    column->setSpacing(st::profileEditor.rowGap);
    for (QWidget *widget : widgets) {
        widget->setParent(frame);
        column->addWidget(widget);
    }
    return frame;
}

// A section: its label over its content.
QWidget *section(const QString &label, QWidget *content, QWidget *parent)
{
    // The top margin separates consecutive sections; the content is reparented into the box.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, st::profileEditor.sectionSpace, 0, 0);
    column->setSpacing(st::profileEditor.sectionGap);
    column->addWidget(sectionLabel(label, box));
    content->setParent(box);
    column->addWidget(content);
    return box;
}

// These fields get four lines, and Enter stays in the field instead of moving to the next one.
bool isMultiLine(ProfileText text)
{
    return text == ProfileText::Description || text == ProfileText::PersonalBio;
}

} // namespace

const shared::MarketConfig &EditProfileScreen::currentMarket()
{
    const shared::MarketProvider *market = AppProviders::market();
    // Without a market provider, the Costa Rica configuration is used.
    return market ? market->currentMarket() : shared::CostaRicaMarket;
}

// Builds one field from m_form's value. Only tagline and description are length-capped. Only
// business name, first and last name, and the maps link have validators, so save() can refuse only
// those. Editing writes into m_form.texts, counts a change and updates the previews. The field is
// registered in m_fields under its text, replacing any field registered earlier for that text.
DuruvavTextField *EditProfileScreen::textField(ProfileText text, QWidget *parent)
{
    DuruvavTextField::Options options;
    options.label = fieldLabel(text);
    options.hint = fieldHint(text);
    options.text = m_form.text(text);
    options.lines = isMultiLine(text) ? 4 : 1;
    options.keyboardAction = isMultiLine(text) ? Qt::EnterKeyDefault : Qt::EnterKeyNext;
    if (text == ProfileText::Tagline)
        options.maxLength = shared::kTaglineMaxLength;
    if (text == ProfileText::Description)
        options.maxLength = shared::kDescriptionMaxLength;
    if (text == ProfileText::Instagram || text == ProfileText::TikTok
        || text == ProfileText::PersonalInstagram)
        options.prefixText = QStringLiteral("@");
    if (text == ProfileText::Phone || text == ProfileText::PersonalPhone)
        options.inputHints = Qt::ImhDialableCharactersOnly;
    if (text == ProfileText::WhatsApp || text == ProfileText::PersonalWhatsApp
        || text == ProfileText::Website || text == ProfileText::PersonalWebsite)
        options.inputHints = Qt::ImhUrlCharactersOnly;
    if (text == ProfileText::BusinessName || text == ProfileText::FirstName
        || text == ProfileText::LastName)
        options.validator = &requiredMessage;
    if (text == ProfileText::GoogleMapsLink)
        options.validator = &mapsLinkMessage;
    options.onChanged = [this, text](const QString &value) {
        m_form.texts[text] = value;
        markDirty();
        refreshPreviews();
    };
    auto *field = new DuruvavTextField(std::move(options), parent);
    m_fields.insert(text, field);
    return field;
}

QWidget *EditProfileScreen::buildForm()
{
    QScrollArea *scroll = sheetScrollArea(nullptr);
    auto *content = new QWidget;
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(st::profileEditor.padding);
    auto *holder = new QWidget(content);
    holder->setMaximumWidth(st::profileEditor.maxWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.sectionGap);
    // Reset before building, because staff get none of these widgets and the old ones belong to
    // the replaced form. renderFeatured(), refreshPreviews(), tourSteps() and the toggles test
    // them for null.
    m_bookable = nullptr;
    m_pets = nullptr;
    m_position = nullptr;
    m_regions = nullptr;
    m_categories = nullptr;
    m_featured = nullptr;
    m_featuredBox = nullptr;
    m_taxId = nullptr;
    m_brand = nullptr;
    column->addWidget(buildPhotos());
    if (m_form.isOwner) {
        column->addWidget(buildStatus());
        // The brand colours right under the status, their cards titling themselves.
        column->addSpacing(st::profileEditor.sectionSpace);
        // The brand section and the categories card count their own edits through markDirty(),
        // like the text fields.
        m_brand = new BrandColoursSection(m_form, [this] { markDirty(); }, holder);
        column->addWidget(m_brand);
        column->addWidget(buildSalonInfo());
        m_categories = new CategoriesCard(m_form, [this] { markDirty(); }, holder);
        column->addWidget(m_categories);
        // A braced list runs its builders left to right, so featured, links and position are built
        // and added in that order.
        for (QWidget *part : {buildFeatured(), buildSalonLinks(), buildPosition()})
            column->addWidget(part);
    } else {
        column->addWidget(buildSalonNotice());
    }
    column->addWidget(buildPersonal());
    column->addWidget(buildPersonalLinks());
    // Keeps the sections packed at the top when they are shorter than the view.
    column->addStretch(1);
    centred->addWidget(holder);
    scroll->setWidget(content);
    return scroll;
}

QWidget *EditProfileScreen::buildStatus()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.sectionGap);
    column->addWidget(sectionLabel(profile::myStatusHeading(), box));
    DuruvavSwitchRow::Options bookable;
    bookable.icon = KitIcon::Person;
    bookable.value = m_form.isBookable;
    // Each flip starts the immediate write; showBookable() below sets the titles, which the
    // options do not carry.
    bookable.onChanged = [this](bool value) {
        [[maybe_unused]] QCoro::Task<void> writing = toggleBookable(value);
    };
    m_bookable = new DuruvavSwitchRow(std::move(bookable));
    m_bookable->setObjectName(QStringLiteral("profileBookable"));
    DuruvavSwitchRow::Options pets;
    pets.icon = Glyph::fontGlyph(shared::AppFonts::kIcons, kPetsGlyph);
    pets.value = m_form.acceptsPets;
    pets.onChanged = [this](bool value) {
        [[maybe_unused]] QCoro::Task<void> writing = togglePets(value);
    };
    m_pets = new DuruvavSwitchRow(std::move(pets));
    m_pets->setObjectName(QStringLiteral("profilePets"));
    // Each switch gets its own card.
    column->addWidget(card({m_bookable}, box));
    column->addWidget(card({m_pets}, box));
    showBookable(m_form.isBookable);
    showPets(m_form.acceptsPets);
    return box;
}

QWidget *EditProfileScreen::buildSalonInfo()
{
    const shared::MarketConfig &market = currentMarket();
    // Gets whatever tree is already cached for the market. load() supplies the full tree once it
    // has been fetched.
    m_regions = new RegionPickers(m_form, market, [this] { markDirty(); });
    m_regions->setLoadedTree(
        shared::GeoRegionsService::instance().dataFor(market.marketId.toString()));
    // The tax id is shown read-only from m_form.cedula. It is not a ProfileText, so it is neither
    // in m_fields nor validated.
    DuruvavTextField::Options taxId;
    taxId.label = market.taxIdLabel.toString();
    taxId.text = m_form.cedula;
    taxId.readOnly = true;
    m_taxId = new DuruvavTextField(std::move(taxId));
    m_taxId->setObjectName(QStringLiteral("profileTaxId"));
    QList<QWidget *> fields;
    for (ProfileText text : {ProfileText::BusinessName, ProfileText::Tagline,
                             ProfileText::Description, ProfileText::FullAddress})
        fields.append(textField(text, nullptr));
    fields.append(m_regions);
    fields.append(m_taxId);
    for (ProfileText text : {ProfileText::Phone, ProfileText::GoogleMapsLink})
        fields.append(textField(text, nullptr));
    return section(profile::organisationInfoHeading(), card(fields, nullptr), nullptr);
}

QWidget *EditProfileScreen::buildFeatured()
{
    auto *holder = new QWidget;
    // Kept so that renderFeatured() can redraw this section in place when the services arrive or
    // fail.
    m_featuredBox = new QVBoxLayout(holder);
    m_featuredBox->setContentsMargins(0, 0, 0, 0);
    m_featuredBox->setSpacing(st::profileEditor.rowGap);
    // m_services was reset by showLoaded(), so this first render shows the note, or the retry view
    // after an earlier failure.
    renderFeatured();
    return section(profile::highlightHeading(), card({holder}, nullptr), nullptr);
}

void EditProfileScreen::refreshPreviews()
{
    // Only the brand section has previews; it gets the services too, and none before they are
    // read.
    if (m_brand)
        m_brand->refresh(m_services);
}

void EditProfileScreen::renderFeatured()
{
    if (!m_featuredBox)
        return;
    clearLayout(m_featuredBox);
    m_featured = nullptr;
    QWidget *parent = m_featuredBox->parentWidget();
    // The retry view is shown only when a read failed and no list is held. A list kept from an
    // earlier successful read stays usable.
    if (m_servicesFailed && !m_services) {
        auto *failed = new LoadErrorView(
            [this] { [[maybe_unused]] QCoro::Task<void> again = loadServices(); }, true, parent);
        failed->setObjectName(QStringLiteral("profileServicesError"));
        m_featuredBox->addWidget(failed);
        return;
    }
    if (!m_services || m_services->isEmpty()) {
        m_featuredBox->addWidget(noteLabel(profile::addServiceFirstText(), parent));
        return;
    }
    namespace svc = shared::tables::services;
    AppDropdownField::Options options;
    options.label = profile::highlightedServiceLabel();
    // An empty id stands for no featured service. The value starts empty, so a stored id missing
    // from the list shows as none. For example, featuredServiceId "x" with services "a" and "b"
    // selects none.
    options.entries.append({QString(), profile::noneLabel()});
    options.value = QString();
    for (const QVariant &service : std::as_const(*m_services)) {
        const QVariantMap map = service.toMap();
        const QString id = map.value(svc::col::id).toString();
        options.entries.append({id, map.value(svc::col::name).toString()});
        if (m_form.featuredServiceId == id)
            options.value = id;
    }
    options.onChanged = [this](const QVariant &value) {
        const QString id = value.toString();
        // Choosing none clears the featured id to nullopt rather than storing an empty string.
        m_form.featuredServiceId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        markDirty();
        refreshPreviews();
    };
    m_featured = new AppDropdownField(std::move(options), parent);
    m_featured->setObjectName(QStringLiteral("profileFeatured"));
    m_featuredBox->addWidget(m_featured);
    m_featuredBox->addWidget(noteLabel(profile::highlightedServiceHint(), parent));
}

QWidget *EditProfileScreen::buildSalonLinks()
{
    QList<QWidget *> fields;
    for (ProfileText text : {ProfileText::Instagram, ProfileText::Facebook, ProfileText::TikTok,
                             ProfileText::Website, ProfileText::WhatsApp})
        fields.append(textField(text, nullptr));
    return section(profile::organisationSocialHeading(), card(fields, nullptr), nullptr);
}

QWidget *EditProfileScreen::buildPosition()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.rowGap);
    m_position = new PositionBlock(box);
    m_position->setPosition(m_form.position);
    // The block only emits requests; the screen runs the confirmations and writes.
    connect(m_position, &PositionBlock::enterRequested, this,
            [this] { [[maybe_unused]] QCoro::Task<void> typing = enterPositionByHand(); });
    connect(m_position, &PositionBlock::locateRequested, this,
            [this] { [[maybe_unused]] QCoro::Task<void> locating = updatePositionFromDevice(); });
    column->addWidget(m_position);
    column->addWidget(noteLabel(profile::gpsRefreshHint(), box));
    return section(profile::gpsLocationHeading(), box, nullptr);
}

QWidget *EditProfileScreen::buildSalonNotice()
{
    const QString organisation = common::organisationLabel();
    // A salon without a name falls back to the generic organisation label, which is also the
    // section's heading.
    QLabel *name = themedLabel(m_salonName.isEmpty() ? organisation : m_salonName,
                               st::font::switchTitle, &AppThemeColors::textPrimary, nullptr);
    name->setObjectName(QStringLiteral("profileSalonName"));
    QLabel *owner = noteLabel(profile::ownerManagedNote(), nullptr);
    return section(organisation, card({name, owner}, nullptr), nullptr);
}

QWidget *EditProfileScreen::buildPersonal()
{
    auto *names = new QWidget;
    auto *pair = new QHBoxLayout(names);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(st::profileEditor.pairGap);
    // First and last name share one row, with equal stretch.
    pair->addWidget(textField(ProfileText::FirstName, names), 1);
    pair->addWidget(textField(ProfileText::LastName, names), 1);
    QList<QWidget *> fields{names, textField(ProfileText::PersonalBio, nullptr)};
    DuruvavTextField *phone = textField(ProfileText::PersonalPhone, nullptr);
    fields.append(phone);
    // Reset on each build, so a rebuilt form whose phone is loaded exposes no stale note.
    m_phoneNote = nullptr;
    if (!m_form.personalPhoneLoaded) {
        // Unknown, so never written: the stored number stays as it is.
        phone->setFieldEnabled(false);
        m_phoneNote = noteLabel(profile::personalPhoneNotLoadedText(), nullptr);
        m_phoneNote->setObjectName(QStringLiteral("profilePhoneUnavailable"));
        fields.append(m_phoneNote);
    }
    return section(profile::personalInfoHeading(), card(fields, nullptr), nullptr);
}

QWidget *EditProfileScreen::buildPersonalLinks()
{
    QList<QWidget *> fields;
    // The personal links repeat the salon's, except TikTok.
    for (ProfileText text : {ProfileText::PersonalInstagram, ProfileText::PersonalFacebook,
                             ProfileText::PersonalWebsite, ProfileText::PersonalWhatsApp})
        fields.append(textField(text, nullptr));
    return section(profile::mySocialHeading(), card(fields, nullptr), nullptr);
}

} // namespace brisq::app::profile
