/*
 * Implements the chat thread used in the appointment card and on the full-window chat page, plus
 * the function that opens that page in a sheet. The thread keeps the latest appointment row and
 * the viewer's role. setRow derives an open/archived state from the row and rebuilds the shared
 * chat view only when that state changes; otherwise it updates only the client-write switch. The
 * switch sits in the view's header, exists only while the chat is open, and is visible only to a
 * viewer allowed to act on the appointment. A tap never moves it: the tap is undone, the messages
 * service is asked, and the next row sets its position.
 */
#include "apps/pro/screens/appointment_card/CardChat.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/chat/CardChatTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/AppointmentChatScreen.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/FilePanels.h"
#include "platform/plugins/Plugins.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"

#include <QVBoxLayout>

namespace brisq::app {

namespace {

// A photo for the chat: at most this wide, re-encoded at this JPEG quality.
constexpr int kChatImageMaxWidth = 1280;
constexpr int kChatImageQuality = 80;

QCoro::Task<std::optional<QByteArray>> pickChatImage()
{
    // Without a file-panel plugin no image can be picked, and the chat receives nullopt.
    platform::FilePanels *panels = platform::Plugins::get<platform::FilePanels>();
    if (!panels)
        co_return std::nullopt;
    co_return co_await panels->pickImage(common::choosePhotoLabel(), kChatImageMaxWidth,
                                         kChatImageQuality);
}

} // namespace

AppointmentChatThread::AppointmentChatThread(QString appointmentId, bool follow,
                                             shared::MessagesService *messages, bool expand,
                                             QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(appointmentId))
    , m_follow(follow)
    , m_messages(messages)
    , m_expand(expand)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void AppointmentChatThread::setRow(const QVariantMap &appointment)
{
    m_row = appointment;
    // Open and archived are packed into one number (0 neither, 1 open, 2 archived, 3 both), so a
    // change in either one rebuilds the view.
    const bool open = shared::MessagesService::windowOpen(appointment);
    const bool archived = shared::MessagesService::windowExpired(appointment);
    const bool mayWrite = shared::appointmentDetailsOf(appointment, nowUtc()).clientMayWrite;
    const int state = int(open) + 2 * int(archived);
    // In the same state the view is kept, and only the switch follows the row's value and the
    // viewer's permission.
    if (state == m_state) {
        if (m_switch) {
            m_switch->setValue(mayWrite);
            m_switch->setVisible(mayTurnSwitch());
        }
        return;
    }
    m_state = state;
    // The old view leaves the layout and is hidden at once, and deleteLater defers its destruction
    // to the event loop.
    if (m_view) {
        m_column->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    // A closed chat gets no switch; any earlier switch belonged to the old view's header.
    m_switch = nullptr;
    if (open) {
        DuruvavSwitchRow::Options options;
        options.title = cardtext::clientCanWriteLabel();
        options.value = mayWrite;
        options.onChanged = [this](bool wanted) {
            // Back to what the row says until the row itself changes.
            m_switch->setValue(!wanted);
            // A viewer without permission sends no request, and the switch stays where it was set
            // back to.
            if (mayTurnSwitch()) {
                [[maybe_unused]] QCoro::Task<void> asking = setClientCanWrite(wanted);
            }
        };
        m_switch = new DuruvavSwitchRow(options);
        m_switch->setObjectName(QStringLiteral("chatClientWriteSwitch"));
        if (!mayTurnSwitch())
            m_switch->hide(); // stays hidden in the view that takes it
    }
    shared::AppointmentChatView::Options options;
    // An empty id tells the view not to follow the appointment's messages.
    options.appointmentId = m_follow ? m_id : QString();
    options.viewerRole = shared::tables::messages::sender_role::pro;
    options.chatOpen = open;
    options.chatArchived = archived;
    options.strings = buildChatStrings();
    options.quickReplies = chatQuickReplies();
    options.pickImage = &pickChatImage;
    options.header = m_switch;
    options.expand = m_expand;
    options.service = m_messages;
    options.zone = salonZone(QStringLiteral("CardChat"));
    m_view = new shared::AppointmentChatView(options);
    m_view->setObjectName(QStringLiteral("appointmentChatView"));
    // Stretch 1 only in expand mode, where the thread fills the page.
    m_column->addWidget(m_view, m_expand ? 1 : 0);
}

void AppointmentChatThread::setViewer(const std::optional<shared::RoleInfo> &viewer)
{
    m_viewer = viewer;
    if (m_switch)
        m_switch->setVisible(mayTurnSwitch());
}

bool AppointmentChatThread::mayTurnSwitch() const
{
    // False until a role is known; after that it is decided from the role and the current row.
    return m_viewer && shared::mayActOnAppointment(*m_viewer, m_row);
}

void AppointmentChatThread::rebuild()
{
    // -1 matches no computed state, so setRow rebuilds the view even when the row is unchanged.
    m_state = -1;
    setRow(m_row);
}

QCoro::Task<void> AppointmentChatThread::setClientCanWrite(bool allowed)
{
    // The guard stops the failure snack bar from using a thread destroyed during the request; on
    // success nothing is done here, and the next row moves the switch.
    QPointer<AppointmentChatThread> self(this);
    const backend::Outcome<void> set =
        co_await backend::outcomeOf(m_messages->setClientCanWrite(m_id, allowed));
    if (self && !set.ok())
        showCardFailure(this, set.error(), QStringLiteral("AppointmentChat.setClientCanWrite"));
}

QCoro::Task<void> openAppointmentChatScreen(QWidget *anchor, QVariantMap appointment,
                                            AppointmentCardServices services)
{
    // The screen is created without a parent and handed to the sheet; this task ends when the
    // showSheet await returns.
    auto *screen = new AppointmentChatScreen(std::move(appointment), std::move(services));
    const ui::SheetOptions options = appointmentChatSheet();
    co_await ui::Presenter(anchor).showSheet(screen, options);
}

} // namespace brisq::app
