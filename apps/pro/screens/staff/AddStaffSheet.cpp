/*
 * A bottom sheet where the owner creates a staff member and sends the invitation. Three stacked
 * pages follow the state: a loader while checkOwner reads the user's role, an error view whose
 * retry reruns that check, and the form. The form validates the names and the work email and lets
 * one RoleCard be chosen. send then hands a StaffInvitation to the Source's invite function and
 * turns the outcome, a refusal code or an exception into a snack bar. The role read and the invite
 * both come from Source, and the shared services are used only for hooks left empty. closeWith
 * shows the final notice and finishes the sheet's layer.
 */
#include "apps/pro/screens/staff/AddStaffSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/DraggableSheet.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/StaffProcedures.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app::staff {

namespace pros = shared::tables::professionals;
namespace code = shared::tables::create_employee::code;

namespace {

constexpr ui::SheetExtent kExtent{0.85, 0.5, 0.95};

QCoro::Task<std::optional<shared::RoleInfo>> roleFromServices()
{
    return shared::fetchRole();
}

// The default invite, used when Source has none; the invitation is moved into the service call.
QCoro::Task<shared::InvitationOutcome> inviteThroughServices(shared::StaffInvitation invitation)
{
    return shared::StaffService::instance().invite(std::move(invitation));
}

QString requiredWord()
{
    return common::requiredLabel();
}

QString requiredCheck(const QString &text)
{
    // An empty string means valid; input made only of whitespace counts as empty.
    return text.trimmed().isEmpty() ? requiredWord() : QString();
}

QString emailCheck(const QString &text)
{
    // Emptiness is checked first, so a blank field shows the required word rather than the
    // invalid-email text.
    if (text.trimmed().isEmpty())
        return requiredWord();
    if (!shared::emailHasValidForm(text))
        return staff::invalidEmailText();
    return {};
}

// Builds a labelled text field whose validator returns an error text, or an empty string when the
// input passes.
DuruvavTextField *field(const QString &label, Qt::EnterKeyType action,
                        std::function<QString(const QString &)> check, QWidget *parent)
{
    DuruvavTextField::Options options;
    options.label = label;
    options.keyboardAction = action;
    options.validator = std::move(check);
    return new DuruvavTextField(options, parent);
}

} // namespace

AddStaffSheet::AddStaffSheet(Source source, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_role(pros::role::employee)
    , m_pages(new QStackedLayout(this))
    , m_loading(new QWidget(this))
    , m_error(new LoadErrorView([this] {
          // The error view's retry reruns the owner check, which shows the loader again.
          [[maybe_unused]] QCoro::Task<void> again = checkOwner();
      }))
{
    // Only hooks left empty fall back to the shared services.
    if (!m_source.role)
        m_source.role = &roleFromServices;
    if (!m_source.invite)
        m_source.invite = &inviteThroughServices;
    setObjectName(QStringLiteral("addStaffSheet"));
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addWidget(new AppLoader, 0, Qt::AlignCenter);
    m_error->setObjectName(QStringLiteral("addStaffRoleError"));
    // Pages are added in State's order, because setState uses the State value as the page index.
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_error);
    m_pages->addWidget(buildForm());
    setState(State::CheckingOwner);
    // checkOwner sets the loading page itself and then reads the role; it runs last, once every
    // page is in place.
    [[maybe_unused]] QCoro::Task<void> checking = checkOwner();
}

AddStaffSheet *AddStaffSheet::open(QWidget *context, Source source)
{
    auto *sheet = new AddStaffSheet(std::move(source));
    // open returns as soon as the sheet is placed and does not wait for the owner check.
    openDraggableSheet(context, sheet, kExtent);
    return sheet;
}

QWidget *AddStaffSheet::buildForm()
{
    const st::StaffStyle &style = st::staff;
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("addStaffForm"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = sheetScrollArea(page);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(style.padding);
    column->setSpacing(style.fieldGap);

    auto *heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(
        themedLabel(staff::addMemberTitle(), st::font::appBarTitle, &AppThemeColors::ink, content));
    heading->addWidget(noteLabel(staff::chooseRoleHint(), content));
    column->addLayout(heading);

    auto *names = new QHBoxLayout;
    names->setSpacing(style.nameGap);
    // Both name fields only require text. Enter moves on to the next field, while Enter in the
    // email field finishes.
    m_firstName = field(staff::firstNameFieldLabel(), Qt::EnterKeyNext, &requiredCheck, content);
    m_firstName->setObjectName(QStringLiteral("staffFirstName"));
    m_lastName = field(staff::lastNameFieldLabel(), Qt::EnterKeyNext, &requiredCheck, content);
    m_lastName->setObjectName(QStringLiteral("staffLastName"));
    names->addWidget(m_firstName, 1);
    names->addWidget(m_lastName, 1);
    column->addLayout(names);
    m_email = field(staff::workEmailFieldLabel(), Qt::EnterKeyDone, &emailCheck, content);
    m_email->setObjectName(QStringLiteral("staffEmail"));
    column->addWidget(m_email);

    column->addWidget(themedLabel(staff::memberRoleHeading(), st::font::cardTitle,
                                  &AppThemeColors::ink, content));
    auto *cards = new QVBoxLayout;
    cards->setSpacing(style.nameGap);
    m_cards = {new RoleCard(QString(pros::role::employee),
                            roleChoiceName(QString(pros::role::employee)),
                            staff::collaboratorRoleHint(), content),
               new RoleCard(QString(pros::role::collaborator),
                            roleChoiceName(QString(pros::role::collaborator)),
                            staff::employeeRoleHint(), content)};
    // Each card's click goes through selectRole, which updates every card, so only the clicked
    // card stays selected.
    for (RoleCard *card : m_cards) {
        connect(card, &RoleCard::chosen, this, &AddStaffSheet::selectRole);
        cards->addWidget(card);
    }
    column->addLayout(cards);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    m_send = new DuruvavPrimaryButton(staff::createAndInviteLabel(), KitIcon::None, page);
    m_send->setObjectName(QStringLiteral("staffSend"));
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(style.padding.left(), 0, style.padding.right(),
                               style.padding.bottom());
    bottom->addWidget(m_send);
    outer->addLayout(bottom);
    connect(m_send, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> sending = send(); });
    // Marks the card of the initial role, employee, before the form is first shown.
    selectRole(m_role);
    return page;
}

RoleCard *AddStaffSheet::roleCard(const QString &role) const
{
    for (RoleCard *card : m_cards) {
        if (card->role() == role)
            return card;
    }
    // No card matches an unknown role.
    return nullptr;
}

void AddStaffSheet::selectRole(const QString &role)
{
    m_role = role;
    for (RoleCard *card : m_cards)
        card->setSelected(card->role() == role);
}

void AddStaffSheet::setState(State state)
{
    m_state = state;
    m_pages->setCurrentIndex(static_cast<int>(state));
}

QCoro::Task<void> AddStaffSheet::checkOwner()
{
    QPointer<AddStaffSheet> self(this);
    setState(State::CheckingOwner);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(m_source.role());
    // The sheet may have been closed during the read; none of its members may be touched after
    // that.
    if (!self)
        co_return;
    if (!role.ok()) {
        logError(QStringLiteral("Invitation : erreur lecture du rôle"), role.error());
        setState(State::OwnerCheckFailed);
        co_return;
    }
    // A missing role counts as not owner, the same as isOwner being false.
    m_isOwner = role.value() && role.value()->isOwner;
    if (!m_isOwner) {
        // The loader stays up while the close runs on the next event-loop turn, after this
        // coroutine has returned.
        QTimer::singleShot(0, this, [this] { closeWith(staff::onlyOwnerAddsText(), false); });
        co_return;
    }
    setState(State::Form);
}

QString AddStaffSheet::refusalMessage(const QString &refusal)
{
    if (refusal == code::email_taken)
        return staff::emailTakenText();
    if (refusal == code::not_owner)
        return staff::ownerOnlyAccessText();
    if (refusal == code::invalid_email)
        return staff::invalidEmailText();
    // Any other code is the function's own: shown inside the words, so that whoever helps the
    // owner knows which refusal it was.
    logError(QStringLiteral("Invitation : refus"), refusal);
    return staff::authenticationErrorText(refusal);
}

QCoro::Task<void> AddStaffSheet::send()
{
    // Ignores a second click while an invitation is in flight.
    if (m_sending)
        co_return;
    bool valid = true;
    // validate runs before the &&, so every field shows its error: an empty first name and a
    // malformed email are both flagged in one pass.
    for (DuruvavTextField *input : {m_firstName, m_lastName, m_email})
        valid = input->validate() && valid;
    if (!valid)
        co_return;
    ui::Presenter presenter(this);
    // Also refused before any request when the owner check did not pass.
    if (!m_isOwner) {
        presenter.showSnackBar(refusalMessage(QString(code::not_owner)), ui::SnackTone::Warning);
        co_return;
    }
    QPointer<AddStaffSheet> self(this);
    m_sending = true;
    // The flag and the button's loading state are cleared only after the await, and only if the
    // sheet still exists.
    m_send->setLoading(true);
    const shared::StaffInvitation invitation{m_firstName->text(), m_lastName->text(),
                                             m_email->text(), m_role};
    // The task is made on a line of its own: the invitation is an aggregate (coroutines.md).
    QCoro::Task<shared::InvitationOutcome> sending = m_source.invite(invitation);
    const backend::Outcome<shared::InvitationOutcome> sent =
        co_await backend::outcomeOf(std::move(sending));
    if (!self)
        co_return;
    m_sending = false;
    m_send->setLoading(false);
    // An exception or a transport failure: the generic prefix plus the failure's text, as a danger
    // snack.
    if (!sent.ok()) {
        logError(QStringLiteral("Invitation : erreur d'envoi"), sent.error());
        presenter.showSnackBar(common::errorPrefix() + failureText(sent.error()),
                               ui::SnackTone::Danger);
        co_return;
    }
    // The call went through but the server refused; its code picks the message.
    if (!sent.value().sent()) {
        presenter.showSnackBar(refusalMessage(sent.value().errorCode), ui::SnackTone::Danger);
        co_return;
    }
    closeWith(staff::accountCreatedText(), true);
}

void AddStaffSheet::closeWith(const QString &notice, bool success)
{
    // The snack bar goes to the outermost area, so it outlives the sheet.
    ui::Presenter(this).showSnackBar(notice,
                                     success ? ui::SnackTone::Success : ui::SnackTone::Warning);
    // Without an enclosing layer, only the notice is shown.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

RoleCard::RoleCard(QString role, QString title, QString description, QWidget *parent)
    : QWidget(parent)
    , m_role(std::move(role))
{
    const st::StaffStyle &style = st::staff;
    setObjectName(QStringLiteral("roleCard_%1").arg(m_role));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    // The left and right margins leave room for the role icon and the check mark, each one icon
    // plus a gap past the padding, so the text stays clear of both.
    row->setContentsMargins(style.cardPadding.left() + style.cardIcon + style.textGap,
                            style.cardPadding.top(),
                            style.cardPadding.right() + style.cardIcon + style.textGap,
                            style.cardPadding.bottom());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(themedLabel(title, st::font::cardTitle, &AppThemeColors::ink, this));
    QLabel *about =
        themedLabel(description, st::font::bodySmall, &AppThemeColors::textSecondary, this);
    about->setWordWrap(true);
    texts->addWidget(about);
    row->addLayout(texts, 1);
}

void RoleCard::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void RoleCard::mousePressEvent(QMouseEvent *event)
{
    // Only the left button chooses; the sheet then decides the selection.
    if (event->button() == Qt::LeftButton)
        Q_EMIT chosen(m_role);
}

void RoleCard::paintEvent(QPaintEvent *)
{
    const st::StaffStyle &style = st::staff;
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen width keeps the whole stroke inside the widget: a 2 px border is
    // drawn on a rect 1 px in from each edge.
    const qreal half = style.cardBorder / 2.0;
    painter.setPen(QPen(m_selected ? colors.accent : colors.border, style.cardBorder));
    painter.setBrush(m_selected ? colors.accentWash : colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), style.cardRadius,
                            style.cardRadius);
    // Icons are centred vertically: a 72 px card with a 24 px icon puts the icon's top at 24.
    const qreal top = (height() - style.cardIcon) / 2.0;
    // The collaborator role gets the team icon; every other role gets the person icon.
    const KitIcon icon =
        m_role == pros::role::collaborator ? KitIcon::Team : KitIcon::Person;
    paintKitIcon(painter, icon,
                 QRectF(style.cardPadding.left(), top, style.cardIcon, style.cardIcon),
                 m_selected ? colors.accent : colors.textSecondary);
    // The check mark appears only on the selected card, at the right edge inside the padding.
    if (m_selected)
        paintKitIcon(painter, KitIcon::Check,
                     QRectF(width() - style.cardPadding.right() - style.cardIcon, top,
                            style.cardIcon, style.cardIcon),
                     colors.accent);
}

} // namespace brisq::app::staff
