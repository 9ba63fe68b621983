#pragma once

// The card of one appointment, shown in a bottom sheet: when, for whom and what it is, its
// status, the private note, the beneficiary, the questionnaire answers, the chat with the
// client, the money, course and deposit sections, and the actions the signed-in professional
// may take. It follows the appointment's row (and its course) live: once the backend has sent
// the row, the card shows the row, not the map it was opened with. A row that disappears
// leaves a notice and no action.
//
// Who may act: the person the appointment belongs to (employee_id), or the owner of its salon
// (pro_id); anyone else reads. Until the role is known, and the row read, the card only reads;
// a role or a row that cannot be read is said with a retry. The actions and the sections
// themselves are plugged in through AppointmentCardHooks.
#include "apps/pro/screens/appointment_card/CardRules.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/booking/AppointmentDetails.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace brisq::shared {
class AppointmentChatView;
class AppointmentService;
class BookingService;
class ClientNotificationService;
class LiveAppointment;
class MessagesService;
class PrepaymentActionsService;
class RelationService;
} // namespace brisq::shared

namespace brisq::app {

class AppointmentChatThread;
class DuruvavButton;
class DuruvavSwitchRow;
class PrivateNoteReader;

// The sections other features fill (AppointmentCardHooks).
enum class CardSection { Price, Discount, Sessions, Deposit };

// The services the card reads and writes through; nullptr: the application's.
struct AppointmentCardServices {
    shared::AppointmentService *appointments = nullptr;
    shared::BookingService *booking = nullptr;
    shared::MessagesService *messages = nullptr;
    shared::ClientNotificationService *notices = nullptr;
    shared::PrepaymentActionsService *deposits = nullptr;
    shared::RelationService *relations = nullptr;
    // The signed-in professional's role; empty: fetchRole on the application's client.
    using RoleReader = std::function<QCoro::Task<std::optional<shared::RoleInfo>>()>;
    RoleReader readRole;
    // False: the card shows the map it was given and follows nothing (a still picture).
    bool followLive = true;
};

class AppointmentCard : public QWidget {
    Q_OBJECT
public:
    using Services = AppointmentCardServices;

    // appointment: the legacy map the opener has; fromSeries: opened from another card's
    // session list (that card's list then opens no further card).
    explicit AppointmentCard(QVariantMap appointment, bool fromSeries = false,
                             Services services = {}, QWidget *parent = nullptr);

    // The services the card and its actions read and write through (never null).
    const Services &services() const { return m_services; }
    // The appointment as the card shows it: the live row, or the opener's map until it came.
    const QVariantMap &appointment() const { return m_appointment; }
    shared::AppointmentDetails details() const;
    // The course's rows (legacy maps), empty without a course.
    const QVariantList &seriesRows() const;
    // The course could not be followed (its stream failed) and no row of it has come.
    bool seriesFailed() const { return m_seriesFailed; }
    bool fromSeries() const { return m_fromSeries; }
    // The role was read (a professional without a role row counts: they only read).
    bool roleChecked() const { return m_roleChecked; }
    // The role could not be read: the card offers no action, and says so with a retry.
    bool roleFailed() const { return m_roleFailed; }
    // Whether the card shows the backend's row (or follows nothing), not the opener's map.
    bool rowRead() const;
    // The role is known and the row read: the actions the professional may take show.
    bool ready() const { return m_roleChecked && rowRead(); }
    bool permitted() const { return m_permitted; }
    bool rowGone() const { return m_gone; }
    // The row could not be read (its stream failed before any row came): the card reads only,
    // and says so with a retry.
    bool rowFailed() const { return m_rowFailed; }
    // Reads anew what could not be read: the row (and its course), the role.
    void retryReads();
    CardActions actions() const;
    // The section widget a hook made, or null when the section is absent.
    QWidget *section(CardSection which) const { return m_sections.value(which); }
    shared::AppointmentChatView *chat() const; // null when the card shows no chat
    // The chat's "the client may write" switch; null unless the chat is open.
    DuruvavSwitchRow *clientWriteSwitch() const;

    // While the freed slot is being offered, its button shows disabled.
    void setOfferingSlot(bool offering);
    bool offeringSlot() const { return m_offeringSlot; }

    // Closes the sheet holding the card.
    void closeCard();

Q_SIGNALS:
    void appointmentChanged();
    void seriesChanged();
    void permissionChanged();

private:
    void followRow();
    void retryRow();
    QCoro::Task<void> checkPermission();
    void onRowChanged();
    void render();
    void renderFacts(const shared::AppointmentDetails &d);
    void openClientRecord();
    void renderChat(const shared::AppointmentDetails &d);
    QWidget *chatHeader();
    void renderSections(const shared::AppointmentDetails &d);
    void renderQuestionnaire(const shared::AppointmentDetails &d);
    void renderActions(const shared::AppointmentDetails &d);
    void clearSlot(QVBoxLayout *slot);
    QWidget *beneficiary(const shared::AppointmentDetails &d);
    QWidget *privateNote(const shared::AppointmentDetails &d);
    DuruvavButton *actionButton(const st::ButtonStyle &style, Glyph icon, const QString &label,
                                const QString &name, const CardActionState &state,
                                const std::function<void(AppointmentCard *)> &hook);

    Services m_services;
    QVariantMap m_opened;
    QVariantMap m_appointment;
    bool m_fromSeries;
    bool m_roleChecked = false;
    bool m_roleFailed = false;
    bool m_permitted = false;
    std::optional<shared::RoleInfo> m_role; // once read
    bool m_gone = false;
    shared::LiveAppointment *m_live = nullptr;
    PrivateNoteReader *m_note = nullptr; // null when the card follows nothing
    QString m_noteReadAt;                // the row's updated_at when the note was last read
    QScrollArea *m_scroll;
    QVBoxLayout *m_facts;
    QVBoxLayout *m_chatSlot;
    QVBoxLayout *m_sectionSlot;
    QVBoxLayout *m_questionnaire;
    QVBoxLayout *m_actions;
    QPointer<AppointmentChatThread> m_chat;
    bool m_offeringSlot = false;
    bool m_seriesFailed = false;
    bool m_rowFailed = false;
    int m_chatState = -1; // 1 while the chat shows, 0 when not, -1 to remake it
    QMap<CardSection, QPointer<QWidget>> m_sections;
};

} // namespace brisq::app
