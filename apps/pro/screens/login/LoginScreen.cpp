/*
 * Builds a sign-in screen whose single form widget is moved between two pages of a stacked layout:
 * a compact scroll page with the hero above an overlapping panel, and a desktop page with the hero
 * left of a centred card. Every resize recomputes the hero's size, and when the width crosses
 * kDesktopMinWidth, applyLayout reparents the hero and the form into the other page and gives
 * focus back to the field that had it. Submitting runs _login, then signInAndEnter, then
 * enterAccount. Each step keeps a QPointer to the screen and checks it after its awaits, so a
 * screen destroyed mid-request is never touched. m_loading stops a second submission while one is
 * running.
 */
#include "apps/pro/screens/login/LoginScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/login/LoginTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/login/ForgotPasswordDialog.h"
#include "apps/pro/screens/login/LoginParts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CentredRow.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthHero.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavOrDivider.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSecondaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthErrors.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/services/FcmTokenService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>

#include <stdexcept>

namespace brisq::app {

namespace {

// A frameless scroll area that only scrolls vertically. Its widget is stretched to the viewport's
// width, and its viewport paints no background, so the screen's Window colour shows through.
QScrollArea *plainScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The text of a refused sign-in. An account whose e-mail is not confirmed is told so, not
// that its address is invalid.
QString signInRefusal(const backend::AuthError &error)
{
    // Order decides the text. The unconfirmed-e-mail case is tested before the e-mail test, and
    // any refusal matching neither test gets the wrong-credentials text.
    if (shared::AuthProvider::mapAuthError(error) == shared::auth_error::email_not_confirmed)
        return AuthErrorL10n::authError(AppLocalizationsX::l10n(),
                                        shared::auth_error::email_not_confirmed);
    if (shared::refusalConcernsEmail(error))
        return common::invalidEmailText();
    return logintext::wrongCredentialsText();
}

} // namespace

// Builds both pages up front: the compact scroll becomes the stack's first page and the desktop
// page its second. The hero and the form are only placed by the applyLayout call at the end.
LoginScreen::LoginScreen(bool sessionExpired, QWidget *parent)
    : QWidget(parent)
    , m_sessionExpired(sessionExpired)
{
    setObjectName(QStringLiteral("LoginScreen"));
    setAutoFillBackground(true);
    m_pages = new QStackedLayout(this);

    // Created without a parent; applyLayout gives it one inside whichever page is current.
    m_hero = new DuruvavAuthHero;
    buildForm();

    // Compact: the hero, then the panel with the rule and the form.
    m_compactScroll = plainScrollArea(this);
    m_compactScroll->setObjectName(QStringLiteral("loginCompact"));
    m_compactBody = new LoginCompactBody;
    m_compactBody->setAutoFillBackground(false);
    m_compactRule = new SectionRule(QString(), new DuruvavSunMark(st::login.ruleSun));
    // The rule and its spacing come first in the panel; applyLayout inserts the form at index 2,
    // which lands right after them as long as the panel layout held nothing before.
    m_compactBody->panelLayout()->addWidget(m_compactRule);
    m_compactBody->panelLayout()->addSpacing(st::login.panelRuleGap);
    // The form goes above this stretch, so a tall panel keeps the form's own spacing.
    m_compactBody->panelLayout()->addStretch(1);
    m_compactScroll->setWidget(m_compactBody);
    m_pages->addWidget(m_compactScroll);

    // Desktop: the hero on the left, the card centred on the right.
    m_desktopPage = new QWidget(this);
    m_desktopPage->setObjectName(QStringLiteral("loginDesktop"));
    auto *row = new QHBoxLayout(m_desktopPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_desktopScroll = plainScrollArea(m_desktopPage);
    auto *cardHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(cardHolder);
    // LoginCard already keeps room around itself for its shadow, so the holder subtracts that
    // room. The card's visible edge then sits cardMargin from the scroll edge: a margin of 40 with
    // 16 of shadow room gives holder margins of 24.
    const int pad = st::login.cardMargin - st::login.cardShadowRoom;
    holderLayout->setContentsMargins(pad, pad, pad, pad);
    m_card = new LoginCard;
    m_card->setObjectName(QStringLiteral("loginCard"));
    // The stretches above and below centre the card vertically when the viewport is taller than
    // the card. When it is shorter, the scroll area scrolls instead.
    holderLayout->addStretch(1);
    holderLayout->addLayout(centredRow(m_card)); // measured at the card's own width
    holderLayout->addStretch(1);
    m_desktopScroll->setWidget(cardHolder);
    row->addWidget(m_desktopScroll, 1);

    // Each page gets its own rule, because one widget cannot sit in both layouts; renderTexts
    // gives both the same label.
    m_cardRule = new SectionRule(QString(), new DuruvavSunMark(st::login.ruleSun));
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("loginTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(st::font::loginTitle.font());
    m_subtitle = new QLabel;
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(st::font::lead.font());
    // The card holds the rule, the title and the subtitle. In desktop mode applyLayout appends the
    // form after them.
    QVBoxLayout *card = m_card->contentLayout();
    card->addWidget(m_cardRule);
    card->addSpacing(st::login.cardRuleGap);
    card->addWidget(m_title);
    card->addSpacing(st::login.titleGap);
    card->addWidget(m_subtitle);
    card->addSpacing(st::login.subtitleGap);
    m_pages->addWidget(m_desktopPage);

    // Re-run on each theme change. The screen's background comes from the palette's Window role,
    // which autoFillBackground paints; the two card labels take their colours from style sheets.
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, c.background);
        setPalette(palette);
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
        m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
    });
    // Every language change re-sets all visible texts, including the hero's and both rules'.
    AppLocalizationsX::onLanguageChanged(this, [this]() { renderTexts(); });
    // Places the hero and the form once, using the width the widget has at construction.
    // resizeEvent applies the layout again as real sizes arrive.
    applyLayout(width() < kDesktopMinWidth);
}

// Builds the form column in this order: e-mail, password, a right-aligned forgot-password link,
// submit, an "or" divider, then sign-up. The gaps come from st::login.
void LoginScreen::buildForm()
{
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("loginForm"));
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DuruvavField::Options email;
    email.kind = DuruvavField::InputKind::Email;
    // Return in the e-mail field only moves focus to the password field; it never submits.
    email.onSubmitted = [this](const QString &) { m_password->setFocus(); };
    m_email = new DuruvavField(std::move(email), m_form);
    m_email->setObjectName(QStringLiteral("loginEmail"));
    column->addWidget(m_email);
    column->addSpacing(st::login.fieldGap);

    DuruvavField::Options password;
    password.obscure = true;
    // Return in the password field submits. It uses the same m_loading guard as the button, so a
    // sign-in already running is not started twice.
    password.onSubmitted = [this](const QString &) {
        if (!m_loading)
            _login();
    };
    m_password = new DuruvavField(std::move(password), m_form);
    m_password->setObjectName(QStringLiteral("loginPassword"));
    column->addWidget(m_password);
    column->addSpacing(st::login.forgotGap);

    m_forgot = new LinkButton(m_form);
    m_forgot->setObjectName(QStringLiteral("loginForgotPassword"));
    connect(m_forgot, &QAbstractButton::clicked, this, [this]() { _forgotPassword(); });
    column->addWidget(m_forgot, 0, Qt::AlignRight);
    column->addSpacing(st::login.actionGap);

    m_submit = new DuruvavPrimaryButton(QString(), {}, m_form);
    m_submit->setObjectName(QStringLiteral("loginSubmit"));
    connect(m_submit, &QAbstractButton::clicked, this, [this]() {
        if (!m_loading)
            _login();
    });
    column->addWidget(m_submit);
    column->addSpacing(st::login.actionGap);

    m_divider = new DuruvavOrDivider(m_form);
    column->addWidget(m_divider);
    column->addSpacing(st::login.actionGap);

    m_signup = new DuruvavSecondaryButton(auth::personAddGlyph(), QString(), m_form);
    m_signup->setObjectName(QStringLiteral("loginSignup"));
    // Sign-up goes to the sign-up route; it does not depend on the loading state.
    connect(m_signup, &QAbstractButton::clicked, this,
            [this]() { navigation::show(this, to::SignUp{}); });
    column->addWidget(m_signup);
}

void LoginScreen::renderTexts()
{
    m_hero->setTexts(logintext::taglineText(), logintext::gestureFirstText(),
                     logintext::restFollowsText());
    const QString rule = logintext::signInRuleText();
    // Both rules show the same text, so whichever page is current reads the same.
    m_compactRule->setLabel(rule);
    m_cardRule->setLabel(rule);
    m_title->setText(logintext::welcomeBackTitle());
    m_subtitle->setText(logintext::waitingForYouText());
    m_email->setLabel(logintext::workEmailLabel());
    m_password->setLabel(common::passwordLabel());
    m_forgot->setLabel(logintext::forgotPasswordLink());
    m_submit->setLabel(logintext::signInLabel());
    m_signup->setLabel(logintext::createProAccountLabel());
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show counts, so hiding and showing the screen again never repeats the
    // expired-session notice.
    if (m_shown)
        return;
    m_shown = true;
    if (!m_sessionExpired)
        return;
    // After the first frame, from the event loop.
    QTimer::singleShot(0, this, [this]() { showSnack(logintext::sessionExpiredText()); });
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout(width() < kDesktopMinWidth);
}

// The hero takes heroHeightShare of the screen's height, clamped by qBound. With a share of 0.3,
// an 800-pixel-high screen gives 240, which is then held within heroMinHeight and heroMaxHeight.
int LoginScreen::compactHeroHeight() const
{
    const st::LoginStyle &s = st::login;
    return qBound(s.heroMinHeight, qRound(height() * s.heroHeightShare), s.heroMaxHeight);
}

// Same rule across the width. With a share of 0.4, a 1200-pixel-wide screen gives 480 before
// clamping to heroMinWidth and heroMaxWidth.
int LoginScreen::desktopHeroWidth() const
{
    const st::LoginStyle &s = st::login;
    return qBound(s.heroMinWidth, qRound(width() * s.heroWidthShare), s.heroMaxWidth);
}

// The hero's size follows every call. Moving widgets only happens on the first call or when the
// mode changes.
void LoginScreen::applyLayout(bool compact)
{
    if (compact) {
        m_compactBody->setHeroHeight(compactHeroHeight());
    } else {
        m_hero->setFixedWidth(desktopHeroWidth());
    }
    // m_layoutApplied lets the first call through even when compact equals m_compact's starting
    // value of false.
    if (m_layoutApplied && compact == m_compact)
        return;
    m_layoutApplied = true;
    m_compact = compact;

    // The form moves with its focus: the field the user was typing in keeps it.
    QWidget *focused = window()->focusWidget();
    const bool formHadFocus = focused && m_form->isAncestorOf(focused);
    // Relies on the desktop page's layout being the QHBoxLayout built in the constructor.
    auto *desktopRow = static_cast<QHBoxLayout *>(m_desktopPage->layout());
    if (compact) {
        // Undoes the fixed width set in desktop mode, so that the hero can span the compact body.
        m_hero->setMinimumWidth(0);
        m_hero->setMaximumWidth(QWIDGETSIZE_MAX);
        m_hero->setBrandLabel(QString());
        // Leaves room at the hero's foot for the panel that overlaps it by panelOverlap.
        m_hero->setBottomInset(st::login.panelOverlap);
        m_compactBody->setHero(m_hero);
        m_compactBody->panelLayout()->insertWidget(2, m_form);
        m_pages->setCurrentWidget(m_compactScroll);
    } else {
        // The compact body lets the hero go before the desktop row takes it.
        m_compactBody->setHero(nullptr);
        m_hero->setBrandLabel(QStringLiteral("Brisqueval Pro"));
        m_hero->setBottomInset(0);
        m_hero->setFixedWidth(desktopHeroWidth());
        // Index 0 puts the hero to the left of the scroll area, which has stretch 1 and so takes
        // the remaining width.
        desktopRow->insertWidget(0, m_hero);
        // Adding the form here reparents it into the card, which takes it out of the compact
        // panel.
        m_card->contentLayout()->addWidget(m_form);
        m_pages->setCurrentWidget(m_desktopPage);
    }
    // Qt hides a widget when its parent changes, so both moved widgets are shown explicitly.
    m_hero->show();
    m_form->show();
    if (formHadFocus && focused)
        focused->setFocus();
}

// m_loading gates both submit paths; the button shows its loading state.
void LoginScreen::setLoading(bool loading)
{
    m_loading = loading;
    m_submit->setLoading(loading);
}

void LoginScreen::showSnack(const QString &text)
{
    ui::Presenter(this).showSnackBar(text);
}

// The e-mail is trimmed but the password is not, so spaces in a password count. If either is
// empty, a notice is shown and no request is made.
QCoro::Task<void> LoginScreen::_login()
{
    QPointer<LoginScreen> self(this);
    QString email = m_email->text().trimmed();
    QString password = m_password->text();
    if (email.isEmpty() || password.isEmpty()) {
        showSnack(common::fillAllFieldsText());
        co_return;
    }
    setLoading(true);

    // Three endings are possible. Ok with true means entering the workspace; ok with false means
    // enterAccount already handled the refusal; an error is read below as either an AuthError
    // refusal or anything else.
    const backend::Outcome<bool> entered =
        co_await backend::outcomeOf(signInAndEnter(email, password));
    // If the screen was destroyed during the await, nothing more runs, not even setLoading(false).
    if (!self)
        co_return;
    setLoading(false);
    if (entered.ok()) {
        if (entered.value()) {
            // Push registration never fails and is not waited for.
            [[maybe_unused]] QCoro::Task<void> registration =
                shared::FcmTokenService::instance().save();
            navigation::show(this, to::Workspace{});
        }
        co_return;
    }
    if (const backend::AuthError *refusal = entered.errorAs<backend::AuthError>()) {
        showSnack(signInRefusal(*refusal));
        co_return;
    }
    // Errors that are not auth refusals are logged and shown as a generic message.
    logError(QStringLiteral("Erreur connexion"), entered.error());
    showSnack(logintext::unexpectedErrorText());
}

// Throws before signing in when the backend is not initialised. If the screen is gone after
// sign-in, the account is not read and false is returned.
QCoro::Task<bool> LoginScreen::signInAndEnter(QString email, QString password)
{
    QPointer<LoginScreen> self(this);
    if (!SupabaseConfig::isInitialized())
        throw std::logic_error("no backend client");
    const QString userId = co_await shared::AuthProvider::instance().signIn(email, password);
    if (!self)
        co_return false;
    co_return co_await enterAccount(userId);
}

QCoro::Task<bool> LoginScreen::enterAccount(QString userId)
{
    QPointer<LoginScreen> self(this);
    const std::optional<shared::ProAccount> account =
        co_await shared::ProfessionalService::instance().getAccount(userId);
    // With no account, the notice appears only if the screen still exists. The sign-out is awaited
    // either way, and false tells _login not to navigate.
    if (!account) {
        if (self)
            showSnack(logintext::proAccountNotFoundText());
        // A sign-out asked for here, so the root shows no expired-session notice for it.
        co_await shared::AuthProvider::instance().signOut();
        co_return false;
    }
    // The market adoption's result is ignored; entering goes ahead whatever it returns.
    const bool adopted = co_await shared::adoptAccountMarket(AppProviders::market(), *account);
    Q_UNUSED(adopted);
    co_return true;
}

QCoro::Task<void> LoginScreen::_forgotPassword()
{
    QPointer<LoginScreen> self(this);
    // The dialog opens with the e-mail typed so far. The confirmation notice appears only if the
    // dialog's result converts to true and the screen still exists.
    auto *dialog = new ForgotPasswordDialog(m_email->text().trimmed());
    const QVariant sent = co_await ui::Presenter(this).showDialog(dialog);
    if (!self || !sent.toBool())
        co_return;
    showSnack(logintext::resetEmailSentText());
}

} // namespace brisq::app
