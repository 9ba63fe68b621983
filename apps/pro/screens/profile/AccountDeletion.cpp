/*
 * Runs the account-deletion flow: a destructive confirmation, then a password prompt, then the
 * backend deletion under a loader that cannot be dismissed, and finally sign-out and a reset of
 * the navigation to the sign-in route. PasswordPromptDialog reports through its ui::Layer: it
 * finishes with the typed text on confirm and with no value on cancel, and askForPassword turns a
 * missing value into nullopt. deleteAccount is a coroutine whose asking widget can be destroyed at
 * any co_await, so every step after a suspension checks a QPointer first. The root navigator is
 * captured before any await so the sign-out step can still reach it.
 */
#include "apps/pro/screens/profile/AccountDeletion.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AccountSecurity.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

const st::ProfileTabStyle &s = st::profileTab;

ui::ConfirmRequest deletionQuestion()
{
    ui::ConfirmRequest request;
    request.title = deleteAccountTitle();
    request.message = profile::deletionWarningText();
    request.cancelLabel = cancelText();
    request.confirmLabel = common::deleteLabel();
    request.destructive = true;
    return request;
}

// Signs out after the account is gone and shows the sign-in screen, whatever the sign-out
// answers: a session of a deleted account is worth nothing.
QCoro::Task<void> leaveDeletedAccount(QPointer<ui::Navigator> root)
{
    const backend::Outcome<void> signedOut =
        co_await backend::outcomeOf(shared::AuthProvider::instance().signOut());
    if (!signedOut.ok())
        logError(QStringLiteral("Erreur déconnexion après suppression du compte"), signedOut.error());
    // The navigator may have been destroyed while the sign-out was awaited; in that case only the
    // sign-out happens.
    if (root) {
        // The task is kept but not awaited, so this coroutine ends without waiting for the sign-in
        // page's result.
        [[maybe_unused]] QCoro::Task<QVariant> login = root->clearAndPush(QStringLiteral("/login"));
    }
}

} // namespace

PasswordPromptDialog::PasswordPromptDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordPromptDialog"));
    setMinimumWidth(s.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.dialogPadding);
    column->setSpacing(s.dialogGap);
    column->addWidget(themedLabel(profile::confirmPasswordHeading(), st::font::dialogTitle,
                                  &AppThemeColors::textPrimary, this));
    DuruvavField::Options options;
    options.label = common::passwordLabel();
    options.obscure = true;
    // Pressing Enter in the field does the same as the delete button.
    options.onSubmitted = [this](const QString &) { confirm(); };
    m_password = new DuruvavField(std::move(options), this);
    m_password->setObjectName(QStringLiteral("deletionPassword"));
    column->addWidget(m_password);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(s.buttonGap);
    buttons->addStretch(1);
    auto *cancel = new DuruvavGhostButton({}, cancelText(), this);
    cancel->setObjectName(QStringLiteral("deletionPasswordCancel"));
    // Finishing with no value is read by askForPassword as an invalid QVariant, so cancel gives
    // nullopt.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    QPushButton *remove = variantButton(common::deleteLabel(), ButtonVariant::Danger, this);
    remove->setObjectName(QStringLiteral("deletionPasswordConfirm"));
    connect(remove, &QPushButton::clicked, this, &PasswordPromptDialog::confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    column->addLayout(buttons);
    // Focus given to the dialog goes straight to the password field.
    setFocusProxy(m_password);
}

void PasswordPromptDialog::confirm()
{
    // If the dialog is not inside a layer, nothing happens.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(m_password->text());
}

QCoro::Task<std::optional<QString>> askForPassword(QWidget *context)
{
    const QVariant typed = co_await ui::Presenter(context).showDialog(new PasswordPromptDialog);
    // Only a cancel or dismissal gives an invalid result; an empty password still comes back as an
    // empty string.
    if (!typed.isValid())
        co_return std::nullopt;
    co_return typed.toString();
}

QCoro::Task<void> deleteAccount(QWidget *context)
{
    // The asking widget may vanish at any co_await below, so each resumption checks this pointer
    // before using it.
    QPointer<QWidget> alive(context);
    // Taken now: the page asking is gone once the navigation is replaced.
    QPointer<ui::Navigator> root(ui::Navigator::rootOf(context));
    const ui::ConfirmRequest question = deletionQuestion();
    const bool confirmed = co_await ui::Presenter(context).confirm(question);
    if (!confirmed || !alive)
        co_return;
    const shared::AccountSecurity security;
    const QString email = security.accountEmail();
    const std::optional<QString> password = co_await askForPassword(alive);
    // A cancelled prompt or an account without an email ends the flow with no message.
    if (!password || email.isEmpty() || !alive)
        co_return;

    ui::DialogOptions blocking;
    blocking.dismissible = false;
    QPointer<AppLoader> loader(new AppLoader);
    loader->setObjectName(QStringLiteral("deletionLoader"));
    // The loader's task is not awaited, so the deletion below runs while the loader is shown.
    [[maybe_unused]] QCoro::Task<QVariant> waiting = ui::Presenter(alive).showDialog(loader, blocking);

    const backend::Outcome<void> deleted =
        co_await backend::outcomeOf(security.deleteAccount(*password));
    // The loader may already be gone together with its layer; it is closed only if it still
    // exists.
    if (loader) {
        if (ui::Layer *layer = ui::Layer::of(loader))
            layer->finish();
    }
    if (deleted.ok()) {
        co_await leaveDeletedAccount(root);
        co_return;
    }
    // A wrong password is an expected answer and is not logged, but the snack bar below still
    // reports it.
    if (!deleted.errorAs<shared::WrongPasswordError>())
        logError(QStringLiteral("Erreur suppression du compte"), deleted.error());
    // If the asking page is gone, the message is anchored on the root navigator instead; if both
    // are gone, nothing is shown.
    if (QWidget *anchor = alive ? alive.data() : static_cast<QWidget *>(root))
        ui::Presenter(anchor).showSnackBar(deletionFailureText(deleted.error()),
                                           ui::SnackTone::Danger);
}

} // namespace brisq::app::profile
