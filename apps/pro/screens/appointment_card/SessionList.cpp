/*
 * Builds the appointment card's session-list section. Each call to render() rebuilds a
 * SessionTimeline from the card's details and series rows, then rebuilds the body from it: a
 * header, then either a load-failure box or a framed list of rows, followed by an optional invite
 * button and an optional waiting notice. sessionRow() turns each timeline row into a tappable row
 * that opens that session's own card when the row allows it. The invite button runs
 * inviteToNextSession(), which shows the sheet and hands its answer to sendInvite(). m_timeline
 * and m_sending are shared between rendering and the invite path; sendInvite re-renders around its
 * writes so the button reflects m_sending.
 */
#include "apps/pro/screens/appointment_card/SessionList.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>

namespace brisq::app {

namespace {
// Short alias for the card-actions style; every size, spacing and text style below is read from
// it.
const st::CardActionsStyle &actionStyle = st::cardActions;

// A session list opens at least this long a default session when the appointment names none.
constexpr int kDefaultSessionMinutes = 60;

// Info colour at 70% alpha, a paler mark than the full info colour of Booked rows, used for a
// session that is invited but not yet booked.
QColor invitedInk(const AppThemeColors &c)
{
    return kit::withAlpha(c.info, 0.7);
}
// Border tint of the waiting box: the info colour at the style's accent border opacity.
QColor infoEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.info, st::cardActions.accentBorderOpacity);
}

// Colour and icon of a row's leading mark, chosen from the session's state.
struct RowLook {
    KitColor color;
    KitIcon icon;
};

// NotBooked breaks out of the switch, so it falls to the divider colour with a calendar icon, as
// would any value the switch does not name.
RowLook lookOf(SessionState state)
{
    switch (state) {
    case SessionState::Cancelled:
        return {&AppThemeColors::danger, KitIcon::Calendar};
    case SessionState::Done:
        return {&AppThemeColors::success, KitIcon::Check};
    case SessionState::Booked:
        return {&AppThemeColors::info, KitIcon::Clock};
    case SessionState::InvitedHere:
        return {KitColor(&invitedInk), KitIcon::Calendar};
    case SessionState::NotBooked:
        break;
    }
    return {&AppThemeColors::divider, KitIcon::Calendar};
}

// Fills the next session number into the invitation text; shared by the waiting box and both
// invitation snacks so they read the same.
QString inviteSentText(int next)
{
    return cardtext::invitationSentForSessionText().arg(next);
}

} // namespace

SessionList::SessionList(AppointmentCard *card)
    : LiveCardSection(card)
{
    setObjectName(QStringLiteral("sessionList"));
    follow();
}

// Rebuilds from nothing on each call: emptyBody() drops the previous widgets, and the timeline is
// recomputed against nowUtc(), so a booked session whose start has passed shows as Done on the
// next render. When the timeline is not shown the section stays empty.
void SessionList::render()
{
    if (!card())
        return;
    emptyBody();
    const shared::AppointmentDetails d = card()->details();
    // Kept in the member so inviteToNextSession() can read next and total as of the last render.
    m_timeline = sessionTimelineOf(d, card()->seriesRows(), card()->fromSeries(), nowUtc());
    if (!m_timeline.shown)
        return;
    body()->setSpacing(actionStyle.buttonSpacing);
    body()->addLayout(iconLine(KitIcon::Calendar, &AppThemeColors::textPrimary,
                               cardText(cardtext::seriesFollowUpText().arg(m_timeline.total),
                                        actionStyle.seriesHeader, &AppThemeColors::textPrimary)));
    // When the series rows could not be read, only the header and the failure box appear, with no
    // rows, invite or waiting notice built from an incomplete list.
    if (card()->seriesFailed()) {
        auto *failed = new CardBox(&AppThemeColors::dangerContainer, KitColor(),
                                   actionStyle.boxRadius, actionStyle.boxPadding, 0);
        failed->setObjectName(QStringLiteral("sessionListFailed"));
        failed->column()->addLayout(
            iconLine(KitIcon::Warning, &AppThemeColors::danger,
                     cardText(cardtext::seriesLoadFailedText(), actionStyle.text,
                              &AppThemeColors::textPrimary)));
        body()->addWidget(failed);
        return;
    }
    auto *box =
        new CardBox(&AppThemeColors::surface, &AppThemeColors::border, actionStyle.boxRadius, 0, 0);
    for (qsizetype i = 0; i < m_timeline.rows.size(); ++i) {
        // A 1-pixel rule goes between rows, never before the first, indented by dividerIndent from
        // the left edge.
        if (i > 0) {
            auto *divider = new QWidget;
            auto *indented = new QHBoxLayout(divider);
            indented->setContentsMargins(actionStyle.dividerIndent, 0, 0, 0);
            auto *rule = new CardBox(&AppThemeColors::divider, KitColor(), 0, 0, 0);
            rule->setFixedHeight(1);
            indented->addWidget(rule);
            box->column()->addWidget(divider);
        }
        box->column()->addWidget(sessionRow(m_timeline.rows.at(i)));
    }
    body()->addWidget(box);

    // The session after the card's own, e.g. a card for session 2 of 4 invites to session 3.
    const int next = m_timeline.next;
    // Shown only to a permitted user when the rules allow an invitation. With no client id the
    // button carries the no-account text and stays disabled; it is also disabled while an
    // invitation is being sent.
    if (card()->permitted() && m_timeline.mayInvite) {
        const bool hasClient = !d.clientId.isEmpty();
        auto *invite = new DuruvavButton(actionStyle.invite, KitIcon::Person,
                                         hasClient ? cardtext::inviteToSessionLabel().arg(next)
                                                   : cardtext::clientWithoutAccountText());
        invite->setObjectName(QStringLiteral("sessionListInvite"));
        invite->setEnabled(hasClient && !m_sending);
        // The task is discarded: the click starts the coroutine and it runs on by itself.
        connect(invite, &QAbstractButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> inviting = inviteToNextSession(); });
        body()->addWidget(invite);
    }
    // An invitation was sent and the next session is not booked yet; the price recorded on the
    // current row is added when there is one.
    if (m_timeline.waiting) {
        auto *waiting =
            new CardBox(&AppThemeColors::infoContainer, KitColor(&infoEdge), actionStyle.boxRadius,
                        actionStyle.boxPadding, actionStyle.boxSpacing);
        waiting->setObjectName(QStringLiteral("sessionListWaiting"));
        waiting->column()->addLayout(
            iconLine(KitIcon::Inbox, &AppThemeColors::info,
                     cardText(inviteSentText(next) + cardtext::awaitingBookingSuffix(),
                              actionStyle.text, &AppThemeColors::textPrimary)));
        if (m_timeline.nextPrice)
            waiting->column()->addWidget(
                cardText(cardtext::fixedPricePrefix() +
                             AppLocalizationsX::formatAmount(*m_timeline.nextPrice),
                         actionStyle.textMedium, &AppThemeColors::textPrimary));
        body()->addWidget(waiting);
    }
}

// One session row: the whole row is a tap target, disabled when the row opens nothing, with an
// icon, a title line with badges, and either the date or an italic not-scheduled line.
QWidget *SessionList::sessionRow(const SessionRow &row)
{
    auto *button = new CardTapRow;
    button->setObjectName(QStringLiteral("sessionRow%1").arg(row.number));
    button->setEnabled(row.opens);
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(actionStyle.sessionRowPadding, actionStyle.sessionRowPadding,
                             actionStyle.sessionRowPadding, actionStyle.sessionRowPadding);
    line->setSpacing(actionStyle.sessionIconGap);
    const RowLook look = lookOf(row.state);
    line->addWidget(iconMark(look.icon, look.color, actionStyle.sessionIcon));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(actionStyle.lineIconGap);
    titleLine->addWidget(
        cardText(cardtext::sessionNumberText().arg(row.number),
                 row.mine ? actionStyle.sessionTitleMine : actionStyle.sessionTitle,
                 &AppThemeColors::textPrimary));
    // The card's own session gets a bold title and a current badge; an invited, unbooked session
    // gets an invitation badge.
    if (row.mine)
        titleLine->addWidget(new DuruvavBadge(cardtext::currentBadge(), &AppThemeColors::accent,
                                              &AppThemeColors::accentContainer, true));
    if (row.state == SessionState::InvitedHere)
        titleLine->addWidget(new DuruvavBadge(cardtext::invitationSentBadge(),
                                              &AppThemeColors::info, &AppThemeColors::infoContainer,
                                              true));
    titleLine->addStretch();
    texts->addLayout(titleLine);
    if (row.date) {
        texts->addWidget(cardText(
            AppLocalizationsX::formatInstant(*row.date, QStringLiteral("EEE dd MMM · HH:mm")),
            actionStyle.sessionDate, &AppThemeColors::textSecondary));
    } else {
        auto *unplanned = cardText(cardtext::notScheduledText(), actionStyle.sessionDate,
                                   &AppThemeColors::textSecondary);
        QFont italic = unplanned->font();
        italic.setItalic(true);
        unplanned->setFont(italic);
        texts->addWidget(unplanned);
    }
    line->addLayout(texts, 1);
    if (row.opens) {
        line->addWidget(
            iconMark(KitIcon::ChevronRight, &AppThemeColors::textSecondary, actionStyle.lineIcon));
        // opens is true only when a row was found, so appointment holds a value here. The map is
        // captured by value, so the click does not read m_timeline, which the next render
        // replaces.
        const QVariantMap appointment = *row.appointment;
        connect(button, &QAbstractButton::clicked, this, [this, appointment] {
            [[maybe_unused]] QCoro::Task<void> shown = openAppointmentCard(this, appointment, true);
        });
    }
    return button;
}

// Ignored while a send is in progress. The sheet's duration starts from the appointment's own
// length, or 60 minutes when that is 0 or less. Anything other than an InviteChoice coming back (a
// dismissed sheet) ends without sending, and so does the section being destroyed while the sheet
// was open.
QCoro::Task<void> SessionList::inviteToNextSession()
{
    QPointer<SessionList> self(this);
    if (!card() || m_sending)
        co_return;
    const shared::AppointmentDetails d = card()->details();
    const int duration = d.durationMinutes > 0 ? d.durationMinutes : kDefaultSessionMinutes;
    auto *sheet = new NextSessionInviteSheet(m_timeline.next, m_timeline.total, duration);
    const ui::SheetOptions options;
    const QVariant answer = co_await ui::Presenter(this).showSheet(sheet, options);
    if (!self || answer.metaType() != QMetaType::fromType<InviteChoice>())
        co_return;
    co_await sendInvite(answer.value<InviteChoice>());
}

// Two writes in order: the client's notice first, then the mark on this appointment, written only
// once the notice succeeded. next is taken from the current details, not from m_timeline.
QCoro::Task<void> SessionList::sendInvite(InviteChoice choice)
{
    QPointer<SessionList> self(this);
    QPointer<AppointmentCard> owner = card();
    if (!owner || m_sending)
        co_return;
    const shared::AppointmentDetails d = owner->details();
    const AppointmentCard::Services services = owner->services();
    const int next = d.sessionIndex + 1;

    shared::NextSessionInvite invite;
    invite.clientId = d.clientId;
    invite.proId = d.ownerId;
    invite.salonName = d.salonName;
    invite.serviceName = d.serviceName;
    invite.serviceId = d.serviceId;
    invite.employeeId = d.employeeId;
    invite.nextSessionNumber = next;
    invite.totalSessions = d.sessionsTotal;
    invite.previousAppointmentId = d.id;
    invite.nextSessionPrice = choice.price;
    invite.nextSessionDuration = choice.durationMinutes;
    invite.nextSessionBufferTime = d.bufferMinutes;
    invite.note = choice.note;
    // A chosen date becomes the start of that day; without one, notBookableBefore stays unset.
    if (choice.notBookableBefore)
        invite.notBookableBefore = choice.notBookableBefore->startOfDay();

    // Set and rendered before the writes so the invite button is disabled for as long as they
    // take.
    m_sending = true;
    render();
    const backend::Outcome<void> sent =
        co_await backend::outcomeOf(services.notices->sendNextSessionInvite(invite));
    std::optional<backend::Outcome<void>> marked;
    if (sent.ok()) {
        shared::NextSessionMark mark;
        mark.price = choice.price;
        mark.durationMinutes = choice.durationMinutes;
        mark.note = choice.note;
        mark.notBookableBefore = invite.notBookableBefore;
        marked =
            co_await backend::outcomeOf(services.appointments->markNextSessionInvited(d.id, mark));
    }
    // If the section was destroyed during the writes, nothing is reset or reported.
    if (!self)
        co_return;
    // Cleared before either outcome is reported so the button is usable again.
    m_sending = false;
    render();
    // The notice failed: nothing was marked, and the failure is shown as is.
    if (!sent.ok()) {
        showCardFailure(this, sent.error()); // the notice service logged it
        co_return;
    }
    // marked always holds a value here, because the notice succeeded. The client is told but the
    // card keeps no record, so a warning snack says the invitation went out and adds the reason.
    if (!marked->ok()) {
        // The client has the invitation; only the card's record of it is missing.
        logError(QStringLiteral("AppointmentCard.markNextSessionInvited"), marked->error());
        showCardSnack(this,
                      inviteSentText(next) + cardtext::traceNotKeptText() +
                          cardFailureText(marked->error()),
                      ui::SnackTone::Warning);
        co_return;
    }
    // Full success: the snack names the session and the price that was fixed, e.g. a price of 45
    // is shown formatted as an amount.
    showCardSnack(this,
                  inviteSentText(next) + QStringLiteral(" — ") +
                      AppLocalizationsX::formatAmount(choice.price),
                  ui::SnackTone::Success);
}

} // namespace brisq::app
