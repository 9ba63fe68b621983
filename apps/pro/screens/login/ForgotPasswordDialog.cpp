/*
 * Asks for a password-reset e-mail from a one-field dialog shown in a ui::Layer. Enter in the
 * field and the send button both call _send, and m_sending blocks a second send while one runs.
 * _send trims the address, disables the controls and awaits the reset request. On success it
 * finishes the layer with true; on failure it shows a localised error under the field and enables
 * the controls again. Texts and the title colour are set by the language and theme hooks.
 */
#include "apps/pro/screens/login/ForgotPasswordDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/login/LoginTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/config/SiteConfig.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace brisq::app {

namespace {

// The reset mail, asked of the process's client; without a client the task fails.
QCoro::Task<void> sendResetMail(QString email, QString redirect)
{
    if (!SupabaseConfig::isInitialized())
        throw std::logic_error("no backend client");
    co_await shared::AuthProvider::instance().resetPasswordForEmail(email, redirect);
}

} // namespace

ForgotPasswordDialog::ForgotPasswordDialog(const QString &email, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("forgotPasswordDialog"));
    const st::ForgotPasswordStyle &s = st::forgotPassword;
    setMinimumWidth(s.minWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.padding);
    column->setSpacing(0);

    m_title = new QLabel(this);
    m_title->setFont(st::font::dialogTitle.font());
    column->addWidget(m_title);
    column->addSpacing(s.titleGap);

    DuruvavField::Options options;
    options.text = email;
    options.kind = DuruvavField::InputKind::Email;
    // Enter in the field sends as the button does, but not while a send is running.
    options.onSubmitted = [this](const QString &) {
        if (!m_sending)
            _send();
    };
    m_email = new DuruvavField(std::move(options), this);
    m_email->setObjectName(QStringLiteral("forgotPasswordEmail"));
    column->addWidget(m_email);
    column->addSpacing(s.fieldGap);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(s.buttonGap);
    buttons->addStretch(1);
    // Both buttons start without text; renderTexts fills them in on each language change.
    m_cancel = new DuruvavGhostButton({}, QString(), this);
    m_cancel->setObjectName(QStringLiteral("forgotPasswordCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, [this]() {
        // Cancel finishes the layer with no value; outside a layer it does nothing.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    m_send = new DuruvavActionButton({}, QString(), this);
    m_send->setObjectName(QStringLiteral("forgotPasswordSend"));
    connect(m_send, &QAbstractButton::clicked, this, [this]() {
        if (!m_sending)
            _send();
    });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    column->addLayout(buttons);

    // The title's colour is reset from the theme on each theme change.
    kit::onThemeChanged(this, [this]() {
        m_title->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppThemeColors::of(this).textPrimary.name()));
    });
    AppLocalizationsX::onLanguageChanged(this, [this]() { renderTexts(); });
    // Focusing the dialog puts the cursor in the e-mail field.
    setFocusProxy(m_email);
}

void ForgotPasswordDialog::renderTexts()
{
    m_title->setText(logintext::forgotPasswordTitle());
    m_email->setLabel(logintext::emailRequiredLabel());
    m_cancel->setText(common::cancelLabel());
    m_send->setText(common::sendLabel());
    // The new texts change the buttons' widths, so their layouts must be asked for their size
    // again.
    m_cancel->updateGeometry();
    m_send->updateGeometry();
}

QString ForgotPasswordDialog::resetRedirect()
{
    return shared::siteUrl() + QStringLiteral("/auth/reset-password");
}

// While sending, the button and the field are both disabled so the address cannot change
// mid-request.
void ForgotPasswordDialog::setSending(bool sending)
{
    m_sending = sending;
    m_send->setEnabled(!sending);
    m_email->setFieldEnabled(!sending);
}

QCoro::Task<void> ForgotPasswordDialog::_send()
{
    QPointer<ForgotPasswordDialog> self(this);
    QString email = m_email->text().trimmed();
    // An address that is blank after trimming sends nothing and shows no error.
    if (email.isEmpty())
        co_return;
    setSending(true);
    // The previous error is cleared before the new attempt so it is not shown during the send.
    m_error.clear();
    m_email->setErrorText(QString());

    const backend::Outcome<void> sent =
        co_await backend::outcomeOf(sendResetMail(email, resetRedirect()));
    // The dialog may be closed while the request runs; then nothing of it is touched.
    if (!self)
        co_return;
    if (sent.ok()) {
        // Closing with true tells the opener the mail was sent.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(true);
        co_return;
    }
    qDebug().noquote() << QStringLiteral("❌ resetPasswordForEmail a échoué: ") + sent.errorText();
    const QString code = shared::AuthProvider::mapAuthError(sent.error());
    // An error mapped to "unknown" gets the general "check the e-mail" text; any other code gets
    // its own localised message.
    m_error = code == QStringLiteral("unknown")
                  ? logintext::checkEmailText()
                  : AuthErrorL10n::authError(AppLocalizationsX::l10n(), code);
    m_email->setErrorText(m_error);
    // Only on failure are the controls enabled again; on success the layer is already finished.
    setSending(false);
}

} // namespace brisq::app
