/*
 * The professional sign-up screen. A stacked layout holds a scrolling form built once from a fixed
 * table of field specs, and a confirmation page added only when needed. Three sources drive
 * rendering: authentication changes update the error box and button state, market changes rebuild
 * the phone field and regions and then the texts, and language changes redo the texts. Just after
 * construction, setUp asks for a market, loads region data and starts location capture. submit
 * validates, gathers the form and awaits the sign-up, then leaves for the workspace or shows the
 * confirmation page.
 */
#include "apps/pro/screens/signup/SignupScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/signup/SignupTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/signup/SignupAppBar.h"
#include "apps/pro/screens/signup/SignupConfirmationView.h"
#include "apps/pro/screens/signup/SignupRegionPicker.h"
#include "apps/pro/screens/signup/SignupValidation.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/regions/GeoRegionsService.h"
#include "shared_lib/regions/GeoService.h"
#include "shared_lib/search/ProCategories.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// One row per Field value, giving the object-name suffix, French and Spanish labels, input kind
// and masking. A missing rule means the field is optional and gets no validator.
struct FieldSpec {
    QString name; // object name "signup" + name
    QString fr;
    QString es;
    std::optional<SignupRule> rule;
    DuruvavField::InputKind kind = DuruvavField::InputKind::Text;
    bool obscure = false;
};

const FieldSpec &fieldSpec(SignupScreen::Field field)
{
    // The table is indexed by Field, so its order must match the enum exactly. It is built once,
    // on first use.
    static const std::array<FieldSpec, SignupScreen::FieldCount> specs{{
        {QStringLiteral("FirstName"), QStringLiteral("Prénom *"), QStringLiteral("Nombre *"),
         SignupRule::FirstName, DuruvavField::InputKind::Name},
        {QStringLiteral("LastName"), QStringLiteral("Nom *"), QStringLiteral("Apellido *"),
         SignupRule::LastName, DuruvavField::InputKind::Name},
        {QStringLiteral("BusinessName"), QStringLiteral("Nom de l'entreprise / Organisation *"),
         QStringLiteral("Nombre del negocio *"), SignupRule::BusinessName},
        {QStringLiteral("Phone"), QStringLiteral("Numéro de téléphone *"),
         QStringLiteral("Número de teléfono *"), SignupRule::Phone, DuruvavField::InputKind::Phone},
        // The label is the market's tax label (renderTexts).
        {QStringLiteral("TaxId"), {}, {}, std::nullopt, DuruvavField::InputKind::Number},
        {QStringLiteral("Email"), QStringLiteral("E-mail *"), QStringLiteral("Email *"),
         SignupRule::Email, DuruvavField::InputKind::Email},
        {QStringLiteral("Password"), QStringLiteral("Mot de passe *"),
         QStringLiteral("Contraseña *"), SignupRule::Password, DuruvavField::InputKind::Text, true},
        {QStringLiteral("Confirmation"), QStringLiteral("Confirmer mot de passe *"),
         QStringLiteral("Confirmar contraseña *"), SignupRule::Confirmation,
         DuruvavField::InputKind::Text, true},
        {QStringLiteral("FullAddress"), QStringLiteral("Adresse complète *"),
         QStringLiteral("Dirección completa *"), SignupRule::FullAddress},
        {QStringLiteral("MapsLink"), QStringLiteral("Lien Google Maps *"),
         QStringLiteral("Enlace Google Maps *"), SignupRule::MapsLink,
         DuruvavField::InputKind::Url},
        {QStringLiteral("Instagram"), QStringLiteral("Instagram"), QStringLiteral("Instagram"),
         std::nullopt, DuruvavField::InputKind::Url},
        {QStringLiteral("TikTok"), QStringLiteral("TikTok"), QStringLiteral("TikTok"), std::nullopt,
         DuruvavField::InputKind::Url},
        {QStringLiteral("Facebook"), QStringLiteral("Facebook"), QStringLiteral("Facebook"),
         std::nullopt, DuruvavField::InputKind::Url},
        {QStringLiteral("Website"), QStringLiteral("Site web"), QStringLiteral("Sitio web"),
         std::nullopt, DuruvavField::InputKind::Url},
    }};
    return specs[field];
}

// Two widgets side by side, sharing the width.
QWidget *pair(QWidget *left, QWidget *right, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(st::signup.fieldSpacing);
    // Equal stretch gives each half the same width. Top alignment keeps one field from stretching
    // when its neighbour grows with an error message.
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

} // namespace

SignupScreen::SignupScreen(QWidget *parent)
    : QWidget(parent)
    , m_marketHolder(AppProviders::market())
{
    setObjectName(QStringLiteral("SignupScreen"));
    // Without a backend (a gallery) there is no authentication holder: the form shows, and
    // creating an account does nothing.
    if (SupabaseConfig::isInitialized())
        m_auth = &shared::AuthProvider::instance();
    buildPage();

    // Without an authentication holder, the screen never re-renders on authentication changes.
    if (m_auth)
        connect(m_auth, &shared::AuthProvider::changed, this, [this]() { renderAuthState(); });
    if (m_marketHolder)
        connect(m_marketHolder, &shared::MarketProvider::changed, this,
                [this]() { renderMarket(); });
    AppLocalizationsX::onLanguageChanged(this, [this]() { renderTexts(); });
    // On this first call, m_renderedMarket is null, so renderMarket fills the regions and texts
    // without remaking the phone field. renderAuthState then sets the initial button and error
    // state.
    renderMarket();
    renderAuthState();

    // Deferred to the next event-loop turn, after the constructor has returned. setUp's market
    // step depends on Navigator::rootOf(this), and calls leaveTo and navigation with this screen.
    QTimer::singleShot(0, this, [this]() { setUp(); });
}

SignupScreen::~SignupScreen() = default;

const shared::MarketConfig &SignupScreen::market() const
{
    // With a holder, the current market is whatever the holder says now.
    if (m_marketHolder)
        return m_marketHolder->currentMarket();
    // No holder (a gallery): the market of the language in force.
    return AppLanguage::instance()->locale().language() == QLocale::French
               ? shared::CoteDIvoireMarket
               : shared::CostaRicaMarket;
}

QString SignupScreen::accountMarketId() const
{
    namespace markets = shared::tables::market_id;
    // Only the ci market maps to its own identifier; every other market is sent as cr.
    return market().marketId == markets::ci ? QString(markets::ci) : QString(markets::cr);
}

QString SignupScreen::text(Field field) const
{
    // Reads through m_fields, so it still finds the phone field after renderMarket has replaced
    // it.
    return m_fields[field]->text();
}

// ---- set-up -------------------------------------------------------------------------------

QCoro::Task<void> SignupScreen::setUp()
{
    // The QPointer lets each resume point check whether the screen was destroyed while suspended.
    QPointer<SignupScreen> self(this);
    // Not awaited: location capture runs alongside market selection and region loading.
    tryCaptureGps(); // runs on by itself
    const bool selected = co_await ensureMarketSelected();
    // Stops if the screen is gone or no market was confirmed. ensureMarketSelected has then
    // already navigated away.
    if (!self || !selected)
        co_return;
    if (SupabaseConfig::isInitialized()) {
        // Region data is fetched only when a backend exists. Otherwise setRegions receives
        // whatever dataFor returns, and an empty tree makes the picker fall back to the market's
        // built-in one.
        co_await shared::GeoRegionsService::instance().ensureLoaded(accountMarketId());
        if (!self)
            co_return;
    }
    m_regions->setRegions(
        market(), shared::GeoRegionsService::instance().dataFor(market().marketId.toString()));
}

QCoro::Task<bool> SignupScreen::ensureMarketSelected()
{
    // No holder, or a market already confirmed, needs no selection page.
    if (!m_marketHolder || m_marketHolder->isConfirmed())
        co_return true;
    // Outside a navigator tree, no selection page can be opened, so the form simply continues with
    // the current market.
    if (!ui::Navigator::rootOf(this))
        co_return true;
    QPointer<SignupScreen> self(this);
    const to::MarketSelection selection;
    // The screen waits on navigation::open and checks its own survival and the holder's
    // confirmation afterwards.
    co_await navigation::open(this, selection);
    if (!self)
        co_return false;
    // A market confirmed on the selection page lets set-up continue.
    if (m_marketHolder && m_marketHolder->isConfirmed())
        co_return true;
    // Left without choosing: back to where sign-up was opened from (sign-in).
    ui::Navigator *navigator = ui::Navigator::of(this);
    // The screen leaves only while it is still the current page. It pops back if it can, and
    // otherwise replaces itself with the sign-in screen.
    if (navigator && navigator->currentPage() == this && !navigator->pop())
        leaveTo(to::SignIn{});
    co_return false;
}

QCoro::Task<void> SignupScreen::tryCaptureGps()
{
    QPointer<SignupScreen> self(this);
    // An empty result ends the coroutine, and the position checkbox stays hidden.
    const std::optional<platform::GeoPosition> here =
        co_await shared::GeoService::getCurrentPosition();
    if (!self || !here)
        co_return;
    // The position is kept even if the user later unticks the box; submit sends it only while the
    // box is checked.
    m_position = std::pair(here->latitude, here->longitude);
    // The position goes with the account only while the user leaves this ticked.
    m_attachPosition->setChecked(true);
    m_attachPosition->show();
}

// ---- page ---------------------------------------------------------------------------------

void SignupScreen::buildPage()
{
    // Index 0 is the form page. showConfirmation later adds a second page and switches to it.
    m_stack = new QStackedLayout(this);
    auto *formPage = new QWidget(this);
    auto *page = new QVBoxLayout(formPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new SignupAppBar(
        [this]() {
            // The back button asks the navigator to pop, if the screen has one; without a
            // navigator it does nothing.
            if (ui::Navigator *navigator = ui::Navigator::of(this))
                navigator->maybePop();
        },
        formPage));

    m_scroll = new QScrollArea(formPage);
    m_scroll->setObjectName(QStringLiteral("signupScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // With no horizontal scrolling, the form always takes the viewport's width, which its
    // height-for-width sizing relies on.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *form = buildForm();
    // The form's height depends on its width (wrapping pills and texts): the scroll area must
    // ask for it, and must hear when the form grows (error box, position line, regions).
    QSizePolicy policy = form->sizePolicy();
    policy.setHeightForWidth(true);
    form->setSizePolicy(policy);
    auto *content = new DuruvavContent(form);
    // The screen filters the content widget's events, so eventFilter can tell the scroll area when
    // the form's layout changes.
    content->installEventFilter(this);
    m_scroll->setWidget(content);
    page->addWidget(m_scroll, 1);
    m_stack->addWidget(formPage);

    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        m_scroll->viewport()->setStyleSheet(
            QStringLiteral("background: %1;").arg(c.background.name()));
        // Each themed colour is applied through a style sheet.
        m_categoriesLine->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
        // The error box border is the danger colour at 40% opacity. Its four components go into an
        // rgba() value.
        const QColor border = kit::withAlpha(c.danger, 0.4);
        m_errorBox->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px "
                                                 "solid rgba(%3, %4, %5, %6); border-radius: 6px; "
                                                 "padding: 12px; }")
                                      .arg(c.danger.name(), c.dangerContainer.name())
                                      .arg(border.red())
                                      .arg(border.green())
                                      .arg(border.blue())
                                      .arg(border.alpha()));
    });
}

bool SignupScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A layout request from the content is passed on as a posted event. The scroll area then
    // recomputes its widget's size after the current event. The event itself is not consumed.
    if (event->type() == QEvent::LayoutRequest && m_scroll && watched == m_scroll->widget())
        QCoreApplication::postEvent(m_scroll, new QEvent(QEvent::LayoutRequest));
    return QWidget::eventFilter(watched, event);
}

DuruvavField *SignupScreen::makeField(Field field)
{
    const FieldSpec &spec = fieldSpec(field);
    DuruvavField::Options options;
    options.obscure = spec.obscure;
    options.kind = spec.kind;
    // The market's phone prefix is fixed when the field is made, which is why renderMarket remakes
    // the phone field.
    if (field == Phone)
        options.prefixText = market().phonePrefix.toString();
    // An example link shown as the field's hint.
    if (field == MapsLink)
        options.hint = QStringLiteral("https://maps.app.goo.gl/xYz12AbC");
    if (spec.rule) {
        const SignupRule rule = *spec.rule;
        // The rule is captured by value. Only the confirmation rule compares against the current
        // password text; every other rule gets an empty third argument.
        options.validator = [this, rule](const QString &value) {
            return signupFieldError(rule, value,
                                    rule == SignupRule::Confirmation ? text(Password) : QString());
        };
    }
    // Made without a parent. buildForm or renderMarket sets the parent once the field's place is
    // known.
    auto *widget = new DuruvavField(std::move(options));
    widget->setObjectName(QStringLiteral("signup") + spec.name);
    if (spec.rule) {
        // A message shown follows the typing: it goes as soon as the field is right.
        connect(widget, &DuruvavField::textChanged, widget, [this, widget, field] {
            // A field is re-checked while typing only if it already shows a message. An untouched
            // field never gets an error just from typing.
            if (!widget->errorText().isEmpty())
                widget->validate();
            // Changing the password re-checks a confirmation that shows an error, so a mismatch
            // message clears as soon as the two agree.
            if (field == Password && !m_fields[Confirmation]->errorText().isEmpty())
                m_fields[Confirmation]->validate();
        });
        // The shapes of the address and the link are told when the field is left.
        if (field == Email || field == MapsLink) {
            connect(widget->lineEdit(), &QLineEdit::editingFinished, widget, [widget] {
                // Leaving an empty field shows nothing. The required message for an empty field
                // comes only from validateForm.
                if (!widget->text().trimmed().isEmpty())
                    widget->validate();
            });
        }
    }
    return widget;
}

void SignupScreen::addSection(QVBoxLayout *column, SectionRule *rule,
                              const QList<QWidget *> &widgets)
{
    // Spacing goes before every section but the first. m_rules keeps creation order, which
    // renderTexts uses to pick each section's title.
    if (!m_rules.isEmpty())
        column->addSpacing(st::signup.sectionGap);
    column->addWidget(rule);
    m_rules.append(rule);
    for (QWidget *widget : widgets)
        column->addWidget(widget);
}

QWidget *SignupScreen::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("signupForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(st::signup.formPadding);
    column->setSpacing(st::signup.fieldSpacing);
    // All fields are made first and parented afterwards; the layout below places them in their
    // sections.
    for (int field = 0; field < FieldCount; ++field)
        m_fields[field] = makeField(Field(field));
    for (DuruvavField *field : m_fields)
        field->setParent(form);

    // The six sections are added in the same order as the six titles in renderTexts: identity,
    // business, access, location, social networks and categories.
    addSection(column, new SectionRule(QString(), nullptr, form),
               {pair(m_fields[FirstName], m_fields[LastName], form)});

    // The phone field is made again when the market (its prefix) changes.
    auto *phoneSlot = new QWidget(form);
    // A one-widget slot, so renderMarket can swap the phone field without touching the pair around
    // it.
    m_phoneSlot = new QVBoxLayout(phoneSlot);
    m_phoneSlot->setContentsMargins(0, 0, 0, 0);
    m_phoneSlot->addWidget(m_fields[Phone]);
    addSection(column, new SectionRule(QString(), nullptr, form),
               {m_fields[BusinessName], pair(phoneSlot, m_fields[TaxId], form)});

    addSection(column, new SectionRule(QString(), nullptr, form),
               {m_fields[Email], pair(m_fields[Password], m_fields[Confirmation], form)});

    m_regions = new SignupRegionPicker(form);
    m_attachPosition = new QCheckBox(form);
    m_attachPosition->setObjectName(QStringLiteral("signupAttachPosition"));
    // Hidden until tryCaptureGps has a position to offer.
    m_attachPosition->hide();
    addSection(column, new SectionRule(QString(), nullptr, form),
               {m_regions, m_fields[FullAddress], m_fields[MapsLink], m_attachPosition});

    addSection(column, new SectionRule(QString(), nullptr, form),
               {pair(m_fields[Instagram], m_fields[TikTok], form),
                pair(m_fields[Facebook], m_fields[Website], form)});

    m_categoriesLine = new QLabel(form);
    m_categoriesLine->setWordWrap(true);
    m_categoriesLine->setFont(st::font::bodyMedium.font());
    auto *pills = new QWidget(form);
    pills->setObjectName(QStringLiteral("signupCategories"));
    auto *flow = new FlowLayout(8, 8, pills);
    // Categories are shown by their stored (French) name in both languages.
    for (const QString &category : shared::allCategories()) {
        // Each pill starts labelled with its stored key; renderTexts replaces the text with the
        // localized label.
        auto *pill = new DuruvavPill(category, false, st::pill.font.size, pills);
        pill->setObjectName(QStringLiteral("signupCategory"));
        connect(pill, &DuruvavPill::clicked, this, [this, pill, category]() {
            // Toggles membership. m_categories keeps the order in which categories were picked,
            // and that list is what gets submitted.
            if (m_categories.removeOne(category))
                pill->setSelected(false);
            else {
                m_categories.append(category);
                pill->setSelected(true);
            }
        });
        flow->addWidget(pill);
        m_pills.append(pill);
    }
    // Only the switch's callback matters here. It records the choice, and the title is set in
    // renderTexts.
    m_pets =
        new DuruvavSwitchRow({{}, {}, {}, false, [this](bool on) { m_acceptsPets = on; }}, form);
    m_pets->setObjectName(QStringLiteral("signupPets"));
    m_terms = new QCheckBox(form);
    m_terms->setObjectName(QStringLiteral("signupTerms"));
    // Ticking or unticking the terms box re-renders the button's enabled state, its tooltip and
    // the hint.
    connect(m_terms, &QCheckBox::toggled, this, [this](bool on) {
        m_termsAccepted = on;
        renderAuthState();
    });
    m_termsHint = new QLabel(form);
    m_termsHint->setObjectName(QStringLiteral("signupTermsHint"));
    m_termsHint->setWordWrap(true);
    m_termsHint->setFont(st::font::bodyMedium.font());
    setThemedTextColor(m_termsHint, &AppThemeColors::textSecondary);
    m_errorBox = new QLabel(form);
    m_errorBox->setObjectName(QStringLiteral("signupError"));
    m_errorBox->setWordWrap(true);
    m_errorBox->setTextFormat(Qt::PlainText);
    m_errorBox->setFont(st::font::bodyMedium.font());
    m_errorBox->hide();
    m_create = new DuruvavPrimaryButton(QString(), {}, form);
    m_create->setObjectName(QStringLiteral("signupCreate"));
    connect(m_create, &DuruvavPrimaryButton::clicked, this, [this]() { submit(); });
    addSection(column, new SectionRule(QString(), nullptr, form),
               {m_categoriesLine, pills, m_pets, m_terms, m_termsHint, m_errorBox, m_create});
    column->addStretch(1);
    return form;
}

void SignupScreen::renderTexts()
{
    // Indexed in the same order as the addSection calls, so entry i titles m_rules[i]. The table
    // and the sections both number six.
    static const std::array<std::pair<const char16_t *, const char16_t *>, 6> sections{{
        {u"Identité", u"Identidad"},
        {u"Établissement", u"Establecimiento"},
        {u"Accès", u"Acceso"},
        {u"Situation", u"Ubicación"},
        {u"Réseaux sociaux (recommandé)", u"Redes sociales (recomendado)"},
        {u"Catégories de services que vous proposez", u"Categorías de servicios que ofreces"},
    }};
    for (qsizetype i = 0; i < m_rules.size(); ++i)
        m_rules[i]->setLabel(pickText(QString::fromUtf16(sections[i].first),
                                      QString::fromUtf16(sections[i].second)));
    for (int field = 0; field < FieldCount; ++field) {
        const FieldSpec &spec = fieldSpec(Field(field));
        // The tax field is skipped because its label comes from the market: the market's tax
        // label, followed by the lower-cased optional word in parentheses.
        if (field != TaxId)
            m_fields[field]->setLabel(pickText(spec.fr, spec.es));
    }
    m_fields[TaxId]->setLabel(market().taxIdLabel.toString() + QStringLiteral(" (") +
                              common::optionalLabel().toLower() + QStringLiteral(")"));
    m_attachPosition->setText(signuptext::attachPositionLabel());
    m_categoriesLine->setText(signuptext::selectServicesPrompt());
    // The chips speak the market's language; what is stored stays the category's key.
    const QString language = pickText(QStringLiteral("fr"), QStringLiteral("es"));
    const QStringList categories = shared::allCategories();
    // Pills were made in allCategories order, so index i pairs each pill with its own category.
    // The loop stops at whichever list is shorter.
    for (qsizetype i = 0; i < m_pills.size() && i < categories.size(); ++i)
        m_pills[i]->setText(shared::categoryLabelByLang(categories.at(i), language));
    m_pets->setTitle(signuptext::offerPetServicesQuestion(), QString());
    m_terms->setText(signuptext::acceptTermsLabel());
    const QString create = signuptext::createMyProAccountLabel();
    m_create->setLabel(create);
    m_termsHint->setText(signuptext::acceptTermsRequiredText());
    // Called last because the button's tooltip copies the terms hint text that was just set.
    renderAuthState();
}

void SignupScreen::renderMarket()
{
    const shared::MarketConfig &current = market();
    // Markets are compared by address. The same market object means nothing to redo.
    if (m_renderedMarket == &current)
        return;
    const bool first = m_renderedMarket == nullptr;
    m_renderedMarket = &current;
    // On later market changes, a new phone field takes the old one's parent, text and label. It
    // replaces the old field in the slot, is shown at once, and the old field is hidden and
    // deleted later.
    if (!first) {
        // A field's prefix is fixed when it is made: make the phone field again, text kept.
        DuruvavField *old = m_fields[Phone];
        DuruvavField *phone = makeField(Phone);
        phone->setParent(old->parentWidget());
        phone->setText(old->text());
        phone->setLabel(pickText(fieldSpec(Phone).fr, fieldSpec(Phone).es));
        m_phoneSlot->replaceWidget(old, phone);
        m_fields[Phone] = phone;
        phone->show();
        old->hide();
        old->deleteLater();
    }
    // The picker keeps region names that are still valid for the new market's data and empties the
    // rest.
    m_regions->setRegions(
        current, shared::GeoRegionsService::instance().dataFor(current.marketId.toString()));
    renderTexts();
}

void SignupScreen::renderAuthState()
{
    // Without an authentication holder there is never an error code, so the error box stays
    // hidden.
    const QString code = m_auth ? m_auth->errorCode() : QString();
    m_errorBox->setText(code.isEmpty() ? QString()
                                       : AuthErrorL10n::authError(AppLocalizationsX::l10n(), code));
    m_errorBox->setVisible(!code.isEmpty());
    // Only the terms box decides whether the button is enabled; loading is a separate state of the
    // button.
    m_create->setEnabled(m_termsAccepted);
    // A disabled button says why.
    m_termsHint->setVisible(!m_termsAccepted);
    // While disabled, the button's tooltip repeats the hint, so it says why it cannot be pressed.
    m_create->setToolTip(m_termsAccepted ? QString() : m_termsHint->text());
    m_create->setLoading(m_auth && m_auth->isLoading());
}

// ---- sign-up ------------------------------------------------------------------------------

bool SignupScreen::validateForm()
{
    bool valid = true;
    // Validation does not short-circuit. Every field and region level runs its check, so all
    // messages appear at once.
    for (DuruvavField *field : m_fields)
        valid = field->validate() && valid;
    valid = m_regions->validate() && valid;
    return valid;
}

void SignupScreen::showFirstError()
{
    QWidget *form = m_scroll->widget();
    QList<QWidget *> refused;
    for (DuruvavField *field : std::as_const(m_fields)) {
        if (!field->errorText().isEmpty())
            refused.append(field);
    }
    // The region drop-downs are found as children of the picker, because the picker rebuilds them.
    for (AppDropdownField *level : m_regions->findChildren<AppDropdownField *>()) {
        if (!level->errorText().isEmpty())
            refused.append(level);
    }
    QWidget *first = nullptr;
    for (QWidget *widget : std::as_const(refused)) {
        // Fields are compared by their top edge in form coordinates. The strict less-than keeps
        // the earlier entry on a tie, so the left field of a pair wins.
        if (!first || widget->mapTo(form, QPoint(0, 0)).y() < first->mapTo(form, QPoint(0, 0)).y())
            first = widget;
    }
    if (!first)
        return;
    // Scrolls so the field is visible, with a vertical margin of one section gap.
    m_scroll->ensureWidgetVisible(first, 0, st::signup.sectionGap);
    // A text field passes focus to its line edit, so the user can type at once; a drop-down takes
    // the focus itself.
    auto *typed = qobject_cast<DuruvavField *>(first);
    (typed ? static_cast<QWidget *>(typed->lineEdit()) : first)->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> SignupScreen::submit()
{
    // Nothing happens without accepted terms, or while a sign-up is already running, so a second
    // submit cannot overlap the first.
    if (!m_termsAccepted || (m_auth && m_auth->isLoading()))
        co_return;
    if (!validateForm()) {
        showFirstError();
        co_return;
    }
    // Stored before the backend check, so the address is known whenever the confirmation page is
    // built.
    m_confirmationEmail = text(Email).trimmed();
    // Without authentication the form still validates and shows its errors, but nothing is sent.
    if (!m_auth)
        co_return;

    shared::ProSignUp form;
    form.email = m_confirmationEmail;
    form.password = text(Password);
    form.firstName = text(FirstName).trimmed();
    form.lastName = text(LastName).trimmed();
    form.businessName = text(BusinessName).trimmed();
    form.phone = text(Phone).trimmed();
    form.cedula = text(TaxId).trimmed();
    form.categories = m_categories;
    form.province = m_regions->province();
    form.canton = m_regions->canton();
    form.district = m_regions->district();
    form.fullAddress = text(FullAddress).trimmed();
    form.googleMapsLink = text(MapsLink).trimmed();
    form.market = accountMarketId();
    form.acceptsPets = m_acceptsPets;
    // The position goes only if one was captured and the box is still ticked.
    if (m_position && m_attachPosition->isChecked())
        form.position = platform::GeoPosition{m_position->first, m_position->second, -1, {}};
    namespace meta = shared::tables::auth_metadata;
    // Social links are keyed by the authentication metadata names. Empty entries are sent as they
    // are.
    form.socialLinks = {{meta::instagram, text(Instagram).trimmed()},
                        {meta::tiktok, text(TikTok).trimmed()},
                        {meta::facebook, text(Facebook).trimmed()},
                        {meta::website, text(Website).trimmed()}};

    QPointer<SignupScreen> self(this);
    // The provider is held in a QPointer and checked after the await, separately from the screen.
    const QPointer<shared::AuthProvider> auth = m_auth;
    const bool success = co_await auth->signUpPro(std::move(form));
    if (!self || !success || !auth)
        co_return;
    // A session that is active right away goes to the workspace. Otherwise the account awaits
    // e-mail confirmation.
    if (auth->isAuthenticated())
        leaveTo(to::Workspace{});
    else
        showConfirmation();
}

void SignupScreen::showConfirmation()
{
    // The page is built only once, for the address captured at the first successful submit.
    if (m_confirmation)
        return;
    m_confirmation = new SignupConfirmationView(
        m_confirmationEmail, [this]() { leaveTo(to::SignIn{}); }, this);
    m_stack->addWidget(m_confirmation);
    m_stack->setCurrentWidget(m_confirmation);
}

void SignupScreen::leaveTo(const to::Destination &destination)
{
    navigation::show(this, destination); // this screen goes with it
}

} // namespace brisq::app
