/*
 * Builds the page shown after sign-up while the e-mail address waits to be confirmed. An app bar
 * sits on top of a scroll area whose body holds a single column capped at the style's confirmation
 * width. Stretches above and below the content split the free height unevenly. render() fills the
 * texts, embedding the stored address in the message, and runs on every language change. The theme
 * callback sets the colours. The same onLogin callback serves both the app bar's back button and
 * the main button.
 */
#include "apps/pro/screens/signup/SignupConfirmationView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/signup/SignupTexts.h"
#include "apps/pro/screens/signup/SignupAppBar.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
// Plain text format means the address the user typed is shown literally and never read as rich
// text.
QLabel *centredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

SignupConfirmationView::SignupConfirmationView(QString email, std::function<void()> onLogin,
                                               QWidget *parent)
    : QWidget(parent)
    , m_email(std::move(email))
{
    setObjectName(QStringLiteral("signupConfirmation"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The app bar takes onLogin by value, so it gets a copy here. This must happen before the
    // button's lambda moves onLogin away; reversing the order would leave the app bar with an
    // empty function.
    page->addWidget(new SignupAppBar(onLogin, this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's size, so the wrapping labels reflow with the width.
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    auto *outer = new QHBoxLayout(body);
    const st::SignupStyle &s = st::signup;
    outer->setContentsMargins(s.confirmationPadding);
    auto *column = new QWidget(body);
    // Caps the column's width; the outer margins come from the signup style.
    column->setMaximumWidth(s.confirmationWidth);
    outer->addWidget(column);

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 above and 2 below share any free height one to two. With 300 spare pixels,
    // 100 go above the sun and 200 below the button.
    layout->addStretch(1);
    layout->addWidget(new DuruvavSunMark(s.confirmationSun, std::nullopt, column), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(s.confirmationSunGap);
    m_title = centredLabel(column);
    m_title->setObjectName(QStringLiteral("signupConfirmationTitle"));
    m_title->setFont(st::font::confirmationTitle.font());
    layout->addWidget(m_title);
    layout->addSpacing(s.confirmationTitleGap);
    m_text = centredLabel(column);
    m_text->setObjectName(QStringLiteral("signupConfirmationText"));
    m_text->setFont(st::font::lead.font());
    layout->addWidget(m_text);
    layout->addSpacing(s.confirmationTextGap);
    m_hint = centredLabel(column);
    m_hint->setFont(st::font::bodySmall.font());
    layout->addWidget(m_hint);
    layout->addSpacing(s.confirmationHintGap);
    // The label is left empty here and set in render().
    m_button = new DuruvavPrimaryButton(QString(), {}, column);
    m_button->setObjectName(QStringLiteral("signupGoToLogin"));
    connect(m_button, &DuruvavPrimaryButton::clicked, this, [onLogin = std::move(onLogin)]() {
        if (onLogin)
            onLogin();
    });
    layout->addWidget(m_button);
    layout->addStretch(2);

    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    AppLocalizationsX::onLanguageChanged(this, [this]() { render(); });
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        // The selector covers both the scroll area and the body inside its viewport, so the whole
        // page behind the column shares the background colour.
        setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: "
                                     "%1; }")
                          .arg(c.background.name()));
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
        m_text->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
        m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
    });
}

// The fixed texts come from signuptext. The main message is assembled here, because it has the
// address spliced between two sentence fragments and pickText chooses the French or Spanish
// version.
void SignupConfirmationView::render()
{
    m_title->setText(signuptext::checkYourEmailTitle());
    m_text->setText(
        pickText(QStringLiteral("Nous avons envoyé un lien de confirmation à ") + m_email +
                     QStringLiteral(". Cliquez sur ce lien pour activer votre compte, puis "
                                    "connectez-vous."),
                 QStringLiteral("Hemos enviado un enlace de confirmación a ") + m_email +
                     QStringLiteral(". Haz clic en ese enlace para activar tu cuenta y luego "
                                    "inicia sesión.")));
    m_hint->setText(signuptext::checkSpamHint());
    m_button->setLabel(signuptext::goToSignInLabel());
}

} // namespace brisq::app
