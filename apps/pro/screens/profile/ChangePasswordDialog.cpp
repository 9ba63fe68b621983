/*
 * Implements the change-password dialog. The constructor lays out three obscured fields and a
 * hidden error label, then a button row whose save slot is a stacked widget that switches between
 * the Save button and a spinner. run presents the dialog through ui::Presenter and shows a success
 * snack bar only when the layer finishes with true. submit first checks the passwords locally with
 * shared::passwordChangeProblem, then calls AccountSecurity::changePassword. Its outcome either
 * closes the layer or shows a wrong-password, too-short or generic message. setBusy, setError and
 * setHidden are the single points that change the busy state, the error label and the obscuring.
 */
#include "apps/pro/screens/profile/ChangePasswordDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/widgets/common/BusyArc.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/AnimationClock.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AccountSecurity.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

const st::ProfileTabStyle &s = st::profileTab;

// The spinner that stands in for "Enregistrer" while the backend works.
class SaveSpinner : public QWidget {
public:
    explicit SaveSpinner(QWidget *parent)
        : QWidget(parent)
    {
        // The spinner owns no timer of its own; it is attached to the shared animation clock
        // instead.
        ui::AnimationClock::instance()->attach(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The arc sits in a centred square of s.spinner pixels: in a 100×40 slot with a spinner of
        // 20, the box starts at (40, 10).
        const QRectF box((width() - s.spinner) / 2.0, (height() - s.spinner) / 2.0, s.spinner,
                         s.spinner);
        paintBusyArc(p, box, AppThemeColors::of(this).sky, 2);
    }
};

DuruvavField *passwordField(const QString &label, const QString &hint, bool withEye,
                            QWidget *parent)
{
    DuruvavField::Options options;
    options.label = label;
    options.hint = hint;
    // Every field starts obscured, which matches m_hidden's initial value of true.
    options.obscure = true;
    auto *field = new DuruvavField(std::move(options), parent);
    // One eye for the three fields: the last one's.
    if (DuruvavEyeToggle *eye = field->textField()->eyeToggle(); eye && !withEye)
        eye->hide();
    return field;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("changePasswordDialog"));
    setMinimumWidth(s.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.dialogPadding);
    column->setSpacing(s.dialogGap);
    column->addWidget(themedLabel(changePasswordTitle(), st::font::dialogTitle,
                                  &AppThemeColors::textPrimary, this));
    m_current = passwordField(profile::currentPasswordLabel(), QString(), false, this);
    m_current->setObjectName(QStringLiteral("currentPassword"));
    m_new =
        passwordField(profile::newPasswordLabel(), common::atLeastSixCharactersText(), false, this);
    m_new->setObjectName(QStringLiteral("newPassword"));
    // Only the confirmation field keeps its eye; its obscured state is copied to all three fields
    // through setHidden.
    m_confirmation = passwordField(profile::confirmNewPasswordLabel(), QString(), true, this);
    m_confirmation->setObjectName(QStringLiteral("confirmPassword"));
    // The eye of the last field shows or hides all three.
    if (DuruvavEyeToggle *eye = m_confirmation->textField()->eyeToggle())
        connect(eye, &QAbstractButton::clicked, this,
                [this] { setHidden(m_confirmation->isObscured()); });
    column->addWidget(m_current);
    column->addWidget(m_new);
    column->addWidget(m_confirmation);
    m_error = themedLabel(QString(), st::font::fieldMessage, &AppThemeColors::danger, this);
    m_error->setObjectName(QStringLiteral("changePasswordError"));
    m_error->setWordWrap(true);
    // The error label starts hidden; setError shows it only for non-empty text, and errorText
    // reports an empty string while it is hidden.
    m_error->hide();
    column->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(s.buttonGap);
    buttons->addStretch(1);
    m_cancel = new DuruvavGhostButton({}, cancelText(), this);
    m_cancel->setObjectName(QStringLiteral("changePasswordCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        // When Layer::of finds no layer around the dialog, Cancel does nothing.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(false);
    });
    m_saveSlot = new QStackedWidget(this);
    m_save = new DuruvavActionButton({}, saveText(), m_saveSlot);
    m_save->setObjectName(QStringLiteral("changePasswordSave"));
    // The returned task is discarded; submit guards itself with m_busy and a QPointer.
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> submitting = submit(); });
    m_saveSlot->addWidget(m_save);
    m_saveSlot->addWidget(new SaveSpinner(m_saveSlot));
    // The slot is fixed at the Save button's size, so swapping in the spinner does not shift the
    // row.
    m_saveSlot->setFixedSize(m_save->sizeHint());
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_saveSlot);
    column->addLayout(buttons);
    // Focus given to the dialog goes to the current-password field.
    setFocusProxy(m_current);
}

QCoro::Task<void> ChangePasswordDialog::run(QWidget *context)
{
    // The context may be destroyed while the dialog is open; this pointer catches that before the
    // snack bar is shown.
    QPointer<QWidget> alive(context);
    const QVariant changed = co_await ui::Presenter(context).showDialog(new ChangePasswordDialog);
    // A cancelled dialog, or one closed without a true result, shows nothing.
    if (!alive || !changed.toBool())
        co_return;
    ui::Presenter(alive).showSnackBar(profile::passwordChangedText(), ui::SnackTone::Success);
}

QString ChangePasswordDialog::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

QCoro::Task<void> ChangePasswordDialog::submit()
{
    // A second Save click while a request is running is ignored.
    if (m_busy)
        co_return;
    // This pointer is checked after the await, because the dialog may be closed and deleted while
    // the backend works.
    QPointer<ChangePasswordDialog> self(this);
    const QString current = m_current->text();
    const QString next = m_new->text();
    // The texts are read before the await, so edits made during the request do not change what is
    // sent.
    if (const auto problem = shared::passwordChangeProblem(current, next, m_confirmation->text())) {
        setError(passwordProblemText(*problem));
        co_return;
    }
    setBusy(true);
    // Any earlier error is cleared before the request starts.
    setError(QString());
    const backend::Outcome<void> changed =
        co_await backend::outcomeOf(shared::AccountSecurity().changePassword(current, next));
    // If the dialog was deleted, return before touching any member.
    if (!self)
        co_return;
    setBusy(false);
    if (changed.ok()) {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(true);
        co_return;
    }
    // A wrong current password gets its own message and is not logged; only the other failures
    // reach the log.
    if (changed.errorAs<shared::WrongPasswordError>()) {
        setError(wrongPasswordText());
        co_return;
    }
    // The reason goes to the log, never what was typed.
    logError(QStringLiteral("Erreur changement mot de passe"), changed.error());
    // A weak-password refusal from the backend shows the same too-short text as the local check.
    setError(shared::isWeakPasswordRefusal(changed.error())
                 ? passwordProblemText(shared::PasswordChangeProblem::TooShort)
                 : passwordGenericFailureText());
}

void ChangePasswordDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_cancel->setEnabled(!busy);
    m_save->setEnabled(!busy);
    // Index 1 is the SaveSpinner, which the constructor adds second; index 0 is the Save button.
    m_saveSlot->setCurrentIndex(busy ? 1 : 0);
}

void ChangePasswordDialog::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void ChangePasswordDialog::setHidden(bool hidden)
{
    // m_hidden is what passwordsHidden reports, and all three fields follow it.
    m_hidden = hidden;
    for (DuruvavField *field : {m_current, m_new, m_confirmation})
        field->setObscured(hidden);
}

} // namespace brisq::app::profile
