/*
 * Shows one appointment as a scrolling card inside a layer and offers the actions the viewer may
 * take on it. The column holds five slot layouts that render fills in a fixed order: facts, chat,
 * sections, questionnaire and actions, each render method refilling only its own slot.
 * m_appointment starts as the opener's map and, when the card follows the backend, is replaced by
 * each live row in onRowChanged. checkPermission reads the viewer's role, sets m_role and
 * m_permitted and passes the role to the live row. actions() decides nothing until the row has
 * been read and the role checked.
 */
#include "apps/pro/screens/appointment_card/AppointmentCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/chat/CardChatTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/appointment_card/CardChat.h"
#include "apps/pro/screens/appointment_card/CardInfoRow.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/PrivateNoteReader.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/PrepaymentActionsService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/RelationService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace brisq::app {

namespace {
namespace appt = shared::tables::appointments;
const st::AppointmentCardStyle &cardStyle = st::appointmentCard;

// These 0.14-alpha washes of the status colours serve as badge backgrounds.
QColor successWash(const AppThemeColors &c)
{
    return kit::withAlpha(c.success, 0.14);
}
QColor dangerWash(const AppThemeColors &c)
{
    return kit::withAlpha(c.danger, 0.14);
}
QColor warningWash(const AppThemeColors &c)
{
    return kit::withAlpha(c.warning, 0.14);
}
QColor warningEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.warning, st::appointmentCard.boxBorderOpacity);
}
QColor infoEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.info, st::appointmentCard.boxBorderOpacity);
}

// Maps a status colour to its wash: success and danger get their own, any other colour gets the
// warning wash.
KitColor statusWash(QColor AppThemeColors::*role)
{
    if (role == &AppThemeColors::success)
        return KitColor(&successWash);
    if (role == &AppThemeColors::danger)
        return KitColor(&dangerWash);
    return KitColor(&warningWash);
}

QString timeText(const QDateTime &instant)
{
    // Hours on the 24-hour clock and minutes, for example 09:05.
    return AppLocalizationsX::formatInstant(instant, QStringLiteral("HH:mm"));
}

QString answerText(const QVariant &answer)
{
    // An absent answer reads as not answered, a bool as yes or no, and anything else as its text,
    // so 3 gives "3".
    if (answer.isNull() || !answer.isValid())
        return cardtext::notAnsweredText();
    if (answer.typeId() == QMetaType::Bool)
        return answer.toBool() ? common::yesLabel() : common::noLabel();
    return answer.toString();
}

} // namespace

AppointmentCard::AppointmentCard(QVariantMap appointment, bool fromSeries, Services services,
                                 QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_opened(appointment)
    , m_appointment(std::move(appointment))
    , m_fromSeries(fromSeries)
{
    setObjectName(QStringLiteral("appointmentCard"));
    // Each service the caller left unset falls back to its shared instance, so a test can inject
    // only the ones it needs.
    if (!m_services.appointments)
        m_services.appointments = &shared::AppointmentService::instance();
    if (!m_services.readRole)
        m_services.readRole = [] { return shared::fetchRole(); };
    if (!m_services.booking)
        m_services.booking = &shared::BookingService::instance();
    if (!m_services.messages)
        m_services.messages = &shared::MessagesService::instance();
    if (!m_services.notices)
        m_services.notices = &shared::ClientNotificationService::instance();
    if (!m_services.deposits)
        m_services.deposits = &shared::PrepaymentActionsService::instance();
    if (!m_services.relations)
        m_services.relations = &shared::RelationService::instance();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A scroll area holds the whole card, with horizontal scrolling off, so the content keeps the
    // card's width.
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("appointmentCardContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(cardStyle.padding);
    column->setSpacing(0);

    auto *close = new DuruvavButton(st::iconButton, KitIcon::Close, QString(), content);
    close->setObjectName(QStringLiteral("appointmentCardClose"));
    connect(close, &QAbstractButton::clicked, this, &AppointmentCard::closeCard);
    column->addWidget(close, 0, Qt::AlignRight);
    column->addSpacing(cardStyle.closeGap);
    // The five slots are added once, in this order; the render methods clear and refill them, so
    // their order on screen stays fixed.
    for (QVBoxLayout **slot :
         {&m_facts, &m_chatSlot, &m_sectionSlot, &m_questionnaire, &m_actions}) {
        *slot = new QVBoxLayout;
        (*slot)->setContentsMargins(0, 0, 0, 0);
        (*slot)->setSpacing(0);
        column->addLayout(*slot);
    }
    column->addStretch();
    m_scroll->setWidget(content);
    // The scroll area and its content take the surface colour again on each theme change.
    kit::onThemeChanged(this, [this, content] {
        const QString fill = AppThemeColors::of(this).surface.name();
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(fill));
        content->setStyleSheet(
            QStringLiteral("#appointmentCardContent { background: %1; }").arg(fill));
    });

    const shared::AppointmentDetails opened = details();
    // Only a card asked to follow live and given an id reads the row and the note from the
    // backend; otherwise it shows the map it was given.
    if (m_services.followLive && !opened.id.isEmpty()) {
        followRow();
        // The row never carries the note: it is read apart, and again whenever the row is
        // written (the edit sheet writes both at once).
        m_note = new PrivateNoteReader(m_services.appointments, this);
        connect(m_note, &PrivateNoteReader::changed, this, [this] { renderFacts(details()); });
        // The row's updated_at at the time the note was read; onRowChanged reads the note again
        // only when this value changes.
        m_noteReadAt = shared::appointmentValue(m_appointment, appt::col::updated_at).toString();
        m_note->read(opened.id);
    }
    AppLocalizationsX::onLanguageChanged(this, [this, close] {
        close->setToolTip(common::closeLabel());
        close->setAccessibleName(close->toolTip());
        m_chatState = -1; // the chat's texts are given when it is made
        render();
    });
    // Started and not awaited; the role arrives later and renders the card again.
    [[maybe_unused]] QCoro::Task<void> checking = checkPermission();
}

void AppointmentCard::followRow()
{
    // Built from m_opened, so a retry follows the same appointment and series as when the card was
    // opened.
    const shared::AppointmentDetails opened = shared::appointmentDetailsOf(m_opened, nowUtc());
    m_live = m_services.appointments->follow(opened.id, opened.seriesId, this);
    connect(m_live, &shared::LiveAppointment::rowChanged, this, &AppointmentCard::onRowChanged);
    connect(m_live, &shared::LiveAppointment::rowFailed, this, [this] {
        // Only a row never read is a failure shown: once read, the last row stays and the
        // stream rejoins by itself.
        if (m_live->state() != shared::LiveAppointment::State::Waiting || m_rowFailed)
            return;
        // Set before rendering, so a second failure while still waiting does not render again.
        m_rowFailed = true;
        renderActions(details());
    });
    connect(m_live, &shared::LiveAppointment::seriesChanged, this, [this] {
        m_seriesFailed = false;
        Q_EMIT seriesChanged();
    });
    connect(m_live, &shared::LiveAppointment::seriesFailed, this, [this] {
        // A failure after the series has once been read is not shown as a failure.
        m_seriesFailed = !m_live->seriesLoaded();
        Q_EMIT seriesChanged();
    });
}

void AppointmentCard::retryReads()
{
    if (m_rowFailed)
        retryRow();
    // The role check runs again from the start; its flag is cleared first so the error view goes
    // away while it runs.
    if (m_roleFailed) {
        m_roleFailed = false;
        renderActions(details());
        [[maybe_unused]] QCoro::Task<void> checking = checkPermission();
    }
}

void AppointmentCard::retryRow()
{
    if (!m_live)
        return;
    // Its signals are cut from the card before it goes, so nothing from the old stream reaches the
    // card afterwards.
    m_live->disconnect(this);
    m_live->deleteLater(); // its streams end with it
    m_rowFailed = false;
    followRow();
    // The new live row has not been told the viewer; a role already read is passed on at once.
    if (m_role)
        m_live->setViewer(*m_role);
    renderActions(details());
}

shared::AppointmentDetails AppointmentCard::details() const
{
    return shared::appointmentDetailsOf(m_appointment, nowUtc());
}

const QVariantList &AppointmentCard::seriesRows() const
{
    // A static empty list keeps the returned reference valid when the card follows nothing.
    static const QVariantList none;
    return m_live ? m_live->seriesRows() : none;
}

bool AppointmentCard::rowRead() const
{
    // A card that follows nothing counts its given map as read.
    return !m_live || m_live->state() != shared::LiveAppointment::State::Waiting;
}

CardActions AppointmentCard::actions() const
{
    // The opener's map may hold only some columns (the agenda reads fewer): nothing is
    // decided on it, only on the row the backend sent; a row that cannot be read leaves the
    // card read-only.
    if (m_gone || !rowRead()) {
        CardActions none;
        // The read-only notice appears only when the row failed to read, never for a deleted
        // appointment.
        none.readOnlyNotice = !m_gone && m_rowFailed;
        return none;
    }
    // Whose appointment it is stays unknown: no action, and no notice that it is a colleague's.
    if (!m_roleChecked)
        return {};
    // With the row read and the role known, the actions follow from the permission, the row and
    // the current time.
    return cardActionsOf(m_permitted, details(), nowUtc());
}

void AppointmentCard::setOfferingSlot(bool offering)
{
    // No re-render when the offering state is unchanged.
    if (offering == m_offeringSlot)
        return;
    m_offeringSlot = offering;
    renderActions(details());
}

void AppointmentCard::closeCard()
{
    // A card shown outside a layer has nothing to close.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

QCoro::Task<void> AppointmentCard::checkPermission()
{
    // The card may go while the role is read; no member is touched after the await until self is
    // checked.
    QPointer<AppointmentCard> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(m_services.readRole());
    if (!self)
        co_return;
    if (!role.ok()) {
        // Never a member's own appointment left read-only unsaid: the failure, with its retry.
        logError(QStringLiteral("AppointmentCard.checkPermissions"), role.error());
        // Only the failure flag is set, so the retry view shows and no permission is derived.
        m_roleFailed = true;
        renderActions(details());
        co_return;
    }
    m_roleChecked = true;
    // No role row: m_role stays unset and the actions are rendered again now that the role is
    // known to be absent.
    if (!role.value()) {
        renderActions(details()); // no role row: the card reads only, and says so
        co_return;
    }
    m_role = role.value();
    // Whether the viewer may act on this appointment, decided from the role and the row held now.
    m_permitted = shared::mayActOnAppointment(*m_role, m_appointment);
    Q_EMIT permissionChanged();
    // A full render, not only the actions: the chat takes the viewer as well.
    render();
    // The live row is read for the viewer from now on: the overdue-deposit rule runs on the
    // backend's own rows (never on the opener's map, which may hold only some columns).
    if (m_live)
        m_live->setViewer(*m_role);
}

void AppointmentCard::onRowChanged()
{
    // Any row that arrives clears an earlier failure.
    m_rowFailed = false;
    const std::optional<QVariantMap> row = m_live->row();
    // The appointment may have been deleted; when no row comes with the event, m_appointment keeps
    // what it held.
    m_gone = m_live->state() == shared::LiveAppointment::State::Gone;
    if (row) {
        m_appointment = *row;
        const QString written =
            shared::appointmentValue(m_appointment, appt::col::updated_at).toString();
        // When the edit sheet writes the note, updated_at moves and the note is read again; a row
        // event with the same value does not read it again.
        if (m_note && written != m_noteReadAt) {
            m_noteReadAt = written;
            m_note->read(m_note->appointmentId());
        }
    }
    // The appointment may have changed hands.
    const bool permitted = m_role && shared::mayActOnAppointment(*m_role, m_appointment);
    // Without a role nothing is permitted; permissionChanged fires only when the answer flips, and
    // only after the render.
    const bool permissionMoved = permitted != m_permitted;
    m_permitted = permitted;
    render();
    if (permissionMoved)
        Q_EMIT permissionChanged();
    // Emitted on every row event, after the card is rendered.
    Q_EMIT appointmentChanged();
}

void AppointmentCard::clearSlot(QVBoxLayout *slot)
{
    clearLayout(slot);
}

shared::AppointmentChatView *AppointmentCard::chat() const
{
    return m_chat ? m_chat->view() : nullptr;
}

DuruvavSwitchRow *AppointmentCard::clientWriteSwitch() const
{
    return m_chat ? m_chat->clientWriteSwitch() : nullptr;
}

void AppointmentCard::render()
{
    // One snapshot of the details, taken at one moment, is shared by every slot, so they agree on
    // the current time.
    const shared::AppointmentDetails d = details();
    renderFacts(d);
    renderChat(d);
    renderSections(d);
    renderQuestionnaire(d);
    renderActions(d);
}

void AppointmentCard::renderFacts(const shared::AppointmentDetails &d)
{
    // The facts slot is rebuilt from nothing on each call, including when the note reader reports
    // a change.
    clearSlot(m_facts);
    auto *day = cardText(
        kit::labelText(AppLocalizationsX::formatInstant(d.start, QStringLiteral("EEEE d MMMM"))),
        cardStyle.dayLabel, &AppThemeColors::textSecondary);
    day->setObjectName(QStringLiteral("appointmentCardDay"));
    m_facts->addWidget(day);
    m_facts->addSpacing(cardStyle.dayGap);

    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(cardStyle.timeEndGap);
    auto *time = cardText(timeText(d.start), cardStyle.time, &AppThemeColors::textPrimary, nullptr,
                          cardStyle.timeLineHeight);
    time->setObjectName(QStringLiteral("appointmentCardTime"));
    time->setWordWrap(false);
    timeRow->addWidget(time, 0, Qt::AlignBottom);
    // The end and the duration appear only for a positive duration: a 14:00 start of 45 minutes
    // shows the 14:45 end and the short duration.
    if (d.durationMinutes > 0) {
        auto *end = cardText(QStringLiteral("→ ") + timeText(d.end()) + QStringLiteral(" · ") +
                                 formatDurationShort(d.durationMinutes),
                             cardStyle.timeEnd, &AppThemeColors::textSecondary);
        end->setObjectName(QStringLiteral("appointmentCardEnd"));
        end->setWordWrap(false);
        timeRow->addWidget(end, 0, Qt::AlignBottom);
    }
    timeRow->addStretch();
    m_facts->addLayout(timeRow);
    m_facts->addSpacing(cardStyle.timeGap);

    auto *badges = new QWidget;
    badges->setObjectName(QStringLiteral("appointmentCardBadges"));
    auto *flow = new FlowLayout(cardStyle.badgeSpacing, cardStyle.badgeSpacing, badges);
    flow->setContentsMargins(0, 0, 0, 0);
    // The status badge uses the status colour for its text and that colour's wash for its
    // background.
    QColor AppThemeColors::*statusColor = cardStatusColor(d.status);
    flow->addWidget(
        new DuruvavBadge(cardStatusText(d.status), statusColor, statusWash(statusColor)));
    if (d.isLoyaltyReward)
        flow->addWidget(new DuruvavBadge(cardtext::loyaltyRewardBadge(), &AppThemeColors::warning,
                                         &AppThemeColors::warningContainer));
    if (d.isMultiSession)
        flow->addWidget(new DuruvavBadge(
            common::sessionPrefix() + d.sessionNumber + QLatin1Char('/') + d.totalSessions,
            &AppThemeColors::onAccentContainer, &AppThemeColors::accentContainer));
    if (!d.pendingChangeRequestId.isEmpty())
        flow->addWidget(new DuruvavBadge(cardtext::changeRequestPendingText(),
                                         &AppThemeColors::info, &AppThemeColors::infoContainer));
    m_facts->addWidget(badges);
    m_facts->addSpacing(cardStyle.badgesGap);

    // A deleted appointment keeps its facts and gets a danger notice above the rows.
    if (m_gone) {
        auto *gone = new CardBox(&AppThemeColors::dangerContainer, KitColor(), cardStyle.boxRadius,
                                 cardStyle.boxPadding, cardStyle.boxSpacing);
        gone->setObjectName(QStringLiteral("appointmentCardGone"));
        gone->column()->addWidget(
            cardText(appointmentGoneText(), cardStyle.noticeText, &AppThemeColors::danger));
        m_facts->addWidget(gone);
        m_facts->addSpacing(cardStyle.rowsGap);
    }

    // Tappable only with a client id and a route to the client record; the click is connected
    // either way, and openClientRecord returns when there is no id.
    const bool clientTappable =
        d.hasClientId && !d.clientId.isEmpty() && navigation::canOpen(to::ClientRecord{});
    m_facts->addWidget(new CardInfoRow(
        KitIcon::Clock, common::hourLabel(),
        timeText(d.start) + QStringLiteral(" - ") + formatDurationShort(d.durationMinutes), false));
    auto *client = new CardInfoRow(
        KitIcon::Person, common::clientLabel(),
        d.clientName.isEmpty() ? common::unknownClientLabel() : d.clientName, clientTappable);
    client->setObjectName(QStringLiteral("appointmentCardClient"));
    connect(client, &QAbstractButton::clicked, this, [this] { openClientRecord(); });
    m_facts->addWidget(client);
    m_facts->addWidget(new CardInfoRow(
        KitIcon::Star, common::treatmentLabel(),
        d.serviceName.isEmpty() ? cardtext::notSpecifiedText() : d.serviceName, false));
    // The beneficiary box appears only for a named sub-profile.
    if (!d.subProfileName.isEmpty()) {
        m_facts->addSpacing(cardStyle.beneficiaryGap);
        m_facts->addWidget(beneficiary(d));
    }
    m_facts->addSpacing(cardStyle.rowsGap);
    m_facts->addWidget(new SectionRule(cardtext::personalNoteHeading()));
    m_facts->addSpacing(cardStyle.noteRuleGap);
    m_facts->addWidget(privateNote(d));
}

QWidget *AppointmentCard::beneficiary(const shared::AppointmentDetails &d)
{
    // A pet gets the warning colours, a child the info colours, each with an edge at the box
    // border opacity.
    auto *box = d.subProfileIsPet
                    ? new CardBox(&AppThemeColors::warningContainer, KitColor(&warningEdge),
                                  cardStyle.boxRadius, cardStyle.boxPadding, cardStyle.boxSpacing)
                    : new CardBox(&AppThemeColors::infoContainer, KitColor(&infoEdge),
                                  cardStyle.boxRadius, cardStyle.boxPadding, cardStyle.boxSpacing);
    box->setObjectName(QStringLiteral("appointmentCardBeneficiary"));
    auto *head = new QHBoxLayout;
    head->setSpacing(cardStyle.beneficiaryMarkGap);
    auto *mark = cardText(d.subProfileIsPet ? QStringLiteral("🐾") : QStringLiteral("👶"),
                          cardStyle.beneficiaryMark, &AppThemeColors::textPrimary);
    mark->setWordWrap(false);
    head->addWidget(mark);
    head->addWidget(cardText(cardtext::beneficiaryHeading(), cardStyle.beneficiaryTitle,
                             &AppThemeColors::textPrimary),
                    1);
    box->column()->addLayout(head);
    box->column()->addWidget(
        cardText(d.subProfileName, cardStyle.beneficiaryName, &AppThemeColors::textPrimary));
    const QString second = d.subProfileIsPet ? d.subProfilePetType : cardtext::childLabel();
    // A pet with no type shows no second line.
    if (!second.isEmpty())
        box->column()->addWidget(
            cardText(second, cardStyle.beneficiaryLine, &AppThemeColors::textSecondary));
    if (!d.subProfileNotes.isEmpty()) {
        auto *notes =
            new CardBox(&AppThemeColors::surface, KitColor(), cardStyle.beneficiaryNotesRadius,
                        cardStyle.beneficiaryNotesPadding, 0);
        notes->column()->addWidget(
            cardText(d.subProfileNotes, cardStyle.beneficiaryLine, &AppThemeColors::textPrimary));
        box->column()->addWidget(notes);
    }
    return box;
}

QWidget *AppointmentCard::privateNote(const shared::AppointmentDetails &d)
{
    auto *box = new CardBox(&AppThemeColors::surfaceVariant, KitColor(), cardStyle.noteRadius,
                            cardStyle.notePadding, 0);
    box->setObjectName(QStringLiteral("appointmentCardNote"));
    // A card that follows nothing shows the note of the map it was given.
    const PrivateNoteState state =
        m_note ? m_note->state()
               : PrivateNoteState{PrivateNoteState::Kind::Read, d.privateNote.trimmed()};
    // An ellipsis while reading, an error text in the danger colour when unreadable, and once read
    // the note, or the no-note text, between guillemets.
    QString shown;
    switch (state.kind) {
    case PrivateNoteState::Kind::Reading:
        shown = QStringLiteral("…");
        break;
    case PrivateNoteState::Kind::Unreadable:
        shown = privateNoteUnreadableText();
        break;
    case PrivateNoteState::Kind::Read:
        shown = QStringLiteral("«") +
                (state.text.isEmpty() ? cardtext::noPersonalNoteText() : state.text) +
                QStringLiteral("»");
        break;
    }
    QFont italic = cardStyle.noteText.font();
    italic.setItalic(true);
    auto *text = cardText(shown, cardStyle.noteText,
                          state.kind == PrivateNoteState::Kind::Unreadable
                              ? KitColor(&AppThemeColors::danger)
                              : KitColor(&AppThemeColors::textPrimary),
                          nullptr, cardStyle.noteLineHeight);
    text->setObjectName(QStringLiteral("appointmentCardNoteText"));
    // Italic is set on the style's font after cardText has built the label.
    text->setFont(italic);
    box->column()->addWidget(text);
    return box;
}

// The record of the appointment's client in the appointment's salon; the card closes first.
void AppointmentCard::openClientRecord()
{
    // Read from the row in force, so a following card opens the client of the latest row.
    const QString clientId = m_appointment.value(appt::col::client_id).toString();
    const QString salon = m_appointment.value(appt::col::pro_id).toString();
    if (clientId.isEmpty())
        return;
    std::optional<QString> owner;
    // An empty salon leaves the owner unset rather than empty.
    if (!salon.isEmpty())
        owner = salon;
    navigation::show(this, to::ClientRecord{clientId, owner});
}

void AppointmentCard::renderChat(const shared::AppointmentDetails &d)
{
    // 1 when the chat is shown, 0 when not; the thread is rebuilt only when this changes, so
    // renders keep the existing one.
    const int state = cardShowsChat(d) && !m_gone ? 1 : 0;
    if (state != m_chatState) {
        m_chatState = state;
        clearSlot(m_chatSlot);
        m_chat = nullptr;
        if (state) {
            m_chatSlot->addSpacing(cardStyle.chatGap);
            m_chatSlot->addWidget(chatHeader());
            m_chatSlot->addSpacing(cardStyle.chatHeaderGap);
            m_chat =
                new AppointmentChatThread(d.id, m_services.followLive, m_services.messages, false);
            m_chat->setObjectName(QStringLiteral("appointmentCardChatThread"));
            m_chatSlot->addWidget(m_chat);
            m_chatSlot->addSpacing(cardStyle.chatAfterGap);
        }
    }
    if (m_chat) {
        // The viewer, which may still be unset, and the latest row are passed to the thread on
        // every render.
        m_chat->setViewer(m_role);
        m_chat->setRow(m_appointment);
    }
}

QWidget *AppointmentCard::chatHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        cardText(cardtext::messagingHeading(), cardStyle.chatTitle, &AppThemeColors::textPrimary),
        1);
    auto *full = new DuruvavButton(st::iconButton, KitIcon::ChevronRight, QString());
    full->setObjectName(QStringLiteral("appointmentCardChatFullScreen"));
    full->setToolTip(cardtext::fullScreenTooltip());
    full->setAccessibleName(full->toolTip());
    connect(full, &QAbstractButton::clicked, this, [this] {
        // The full-screen chat gets the current row and the card's services; the task is not
        // awaited.
        [[maybe_unused]] QCoro::Task<void> shown =
            openAppointmentChatScreen(this, m_appointment, m_services);
    });
    row->addWidget(full);
    return header;
}

void AppointmentCard::renderSections(const shared::AppointmentDetails &d)
{
    namespace status = shared::tables::appointments::status;
    const AppointmentCardHooks &hooks = appointmentCardHooks();
    struct Entry {
        CardSection which;
        bool visible;
        const AppointmentCardHooks::Section *make;
    };
    const bool confirmed = d.status == status::confirmed;
    // Entries in screen order; index counts the sections present so far, so a new section is
    // inserted in its place. With Discount and Deposit shown and Sessions appearing: Price is
    // absent and index stays 0, Discount makes it 1, and Sessions goes in at 1, before Deposit.
    const Entry entries[] = {
        {CardSection::Price, d.pricePending && confirmed, &hooks.priceSection},
        {CardSection::Discount, confirmed, &hooks.discountSection},
        {CardSection::Sessions, d.isMultiSession, &hooks.sessionList},
        {CardSection::Deposit, d.prepaymentRequired, &hooks.depositSection},
    };
    int index = 0;
    for (const Entry &entry : entries) {
        // Guarded pointers: a section widget that has been destroyed reads as absent and is made
        // again when wanted.
        QPointer<QWidget> &current = m_sections[entry.which];
        // A section whose hook is unset never shows, and none shows on a deleted appointment.
        const bool wanted = entry.visible && !m_gone && bool(*entry.make);
        if (wanted && !current) {
            QWidget *made = (*entry.make)(this);
            // A hook may return null; the slot then stays empty and the hook is asked again on the
            // next render.
            if (made) {
                auto *holder = new QWidget;
                auto *column = new QVBoxLayout(holder);
                // The holder carries the gap above the section, so removing the holder also
                // removes the gap.
                column->setContentsMargins(0, cardStyle.sectionGap, 0, 0);
                column->addWidget(made);
                holder->setObjectName(made->objectName() + QStringLiteral("Holder"));
                m_sectionSlot->insertWidget(index, holder);
                current = made;
            }
        } else if (!wanted && current) {
            // The made widget sits in its holder, so the holder is what the slot removes.
            QWidget *holder = current->parentWidget();
            m_sectionSlot->removeWidget(holder);
            holder->deleteLater();
            current = nullptr;
        }
        if (current)
            ++index;
    }
}

void AppointmentCard::renderQuestionnaire(const shared::AppointmentDetails &d)
{
    clearSlot(m_questionnaire);
    // Without a questionnaire the slot stays empty, gaps included.
    if (!d.hasQuestionnaire)
        return;
    m_questionnaire->addSpacing(cardStyle.sectionGap);
    m_questionnaire->addWidget(new SectionRule(cardtext::questionnaireAnswersHeading()));
    m_questionnaire->addSpacing(cardStyle.answersGap);
    for (qsizetype i = 0; i < d.answers.size(); ++i) {
        // Dividers go only between answers, none above the first.
        if (i > 0) {
            auto *divider = new CardBox(&AppThemeColors::divider, KitColor(), 0, 0, 0);
            divider->setFixedHeight(1);
            m_questionnaire->addWidget(divider);
            m_questionnaire->addSpacing(cardStyle.answersGap);
        }
        auto *label = cardText(kit::labelText(d.answers.at(i).label), cardStyle.answerLabel,
                               &AppThemeColors::textSecondary);
        label->setObjectName(QStringLiteral("appointmentCardAnswerLabel"));
        m_questionnaire->addWidget(label);
        m_questionnaire->addSpacing(cardStyle.answerLabelGap);
        auto *answer = cardText(answerText(d.answers.at(i).answer), cardStyle.answerText,
                                &AppThemeColors::textPrimary, nullptr, cardStyle.answerLineHeight);
        answer->setObjectName(QStringLiteral("appointmentCardAnswer"));
        m_questionnaire->addWidget(answer);
        m_questionnaire->addSpacing(cardStyle.answerGap);
    }
    m_questionnaire->addSpacing(cardStyle.answersGap);
}

DuruvavButton *AppointmentCard::actionButton(const st::ButtonStyle &buttonStyle, Glyph icon,
                                             const QString &label, const QString &name,
                                             const CardActionState &state,
                                             const std::function<void(AppointmentCard *)> &hook)
{
    auto *button = new DuruvavButton(buttonStyle, icon, label);
    button->setObjectName(name);
    // Without the feature that performs it, the entry shows but does nothing.
    button->setEnabled(state.enabled && bool(hook));
    button->setToolTip(state.tooltip);
    // The hook is captured by value and checked again on each click.
    connect(button, &QAbstractButton::clicked, this, [this, hook] {
        if (hook)
            hook(this);
    });
    return button;
}

void AppointmentCard::renderActions(const shared::AppointmentDetails &)
{
    // Cleared and refilled on each call; the leading gap is added even when nothing follows.
    clearSlot(m_actions);
    m_actions->addSpacing(cardStyle.actionsGap);
    const CardActions a = actions();
    // A deleted appointment shows no buttons, no notice and no retry.
    if (m_gone)
        return;
    const AppointmentCardHooks &hooks = appointmentCardHooks();
    AppointmentCardHooks::Action edit;
    // Editing needs the edit route; without it, an edit entry the actions allow shows disabled.
    if (navigation::canOpen(to::EditAppointment{})) {
        // The card follows its row: it shows whatever the sheet changed by itself.
        edit = [](AppointmentCard *card) {
            navigation::show(card, to::EditAppointment{card->appointment()});
        };
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(cardStyle.actionSpacing);
    if (a.edit.shown)
        row->addWidget(actionButton(cardStyle.primaryAction, KitIcon::Edit, common::editLabel(),
                                    QStringLiteral("appointmentCardEdit"), a.edit, edit));
    if (a.cancel.shown)
        row->addWidget(actionButton(cardStyle.outlinedAction, KitIcon::Close, common::cancelLabel(),
                                    QStringLiteral("appointmentCardCancel"), a.cancel,
                                    hooks.cancel));
    m_actions->addLayout(row);
    if (a.readOnlyNotice) {
        auto *notice = new CardBox(&AppThemeColors::surfaceVariant, &AppThemeColors::border,
                                   cardStyle.boxRadius, cardStyle.boxPadding, 0);
        notice->setObjectName(QStringLiteral("appointmentCardReadOnly"));
        auto *line = new QHBoxLayout;
        line->setSpacing(cardStyle.noticeIconGap);
        auto *lock = new QLabel;
        lock->setFixedSize(cardStyle.noticeIcon, cardStyle.noticeIcon);
        // The lock's picture is drawn again in the secondary text colour on every theme change.
        kit::onThemeChanged(lock, [lock] {
            lock->setPixmap(
                Glyph(KitIcon::Lock)
                    .toIcon(AppThemeColors::of(lock).textSecondary, st::appointmentCard.noticeIcon)
                    .pixmap(st::appointmentCard.noticeIcon));
        });
        line->addWidget(lock, 0, Qt::AlignTop);
        line->addWidget(cardText(cardtext::readOnlyNote(), cardStyle.noticeText,
                                 &AppThemeColors::textSecondary),
                        1);
        notice->column()->addLayout(line);
        m_actions->addWidget(notice);
    }
    // One failure said for the row and the role, whose retry reads again whichever failed.
    if (m_rowFailed || m_roleFailed) {
        m_actions->addSpacing(cardStyle.actionSpacing);
        auto *failed = new LoadErrorView([this] { retryReads(); }, true);
        failed->setObjectName(QStringLiteral("appointmentCardReadError"));
        m_actions->addWidget(failed);
    }
    if (a.offerFreedSlot.shown) {
        m_actions->addSpacing(cardStyle.actionSpacing);
        CardActionState offer = a.offerFreedSlot;
        // While a slot offer is under way, the button is disabled and shows the refresh icon
        // instead of the bell.
        offer.enabled = offer.enabled && !m_offeringSlot;
        m_actions->addWidget(
            actionButton(cardStyle.wideAction, m_offeringSlot ? KitIcon::Refresh : KitIcon::Bell,
                         cardtext::offerSlotLabel(), QStringLiteral("appointmentCardOfferSlot"),
                         offer, hooks.offerFreedSlot));
        m_actions->addSpacing(cardStyle.hintGap);
        // The hint under the offer button shows whenever the button does.
        m_actions->addWidget(cardText(cardtext::offerSlotHint(), cardStyle.hintText,
                                      &AppThemeColors::textSecondary));
    }
    if (a.noShow.shown) {
        m_actions->addSpacing(cardStyle.actionSpacing);
        // Like the other entries, the no-show button is disabled when its hook is unset.
        m_actions->addWidget(
            actionButton(cardStyle.warningAction, KitIcon::Block, cardtext::clientNoShowLabel(),
                         QStringLiteral("appointmentCardNoShow"), a.noShow, hooks.noShow));
    }
}

} // namespace brisq::app
