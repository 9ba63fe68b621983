/*
 * Builds the full-window chat page for one appointment, and the options of the sheet that holds
 * it. The constructor replaces any service the caller left empty with the shared instance. It lays
 * out a two-line title with a close button above an AppointmentChatThread and gives the thread the
 * appointment map it received. When live following is asked for and the appointment has an id, a
 * LiveAppointment sends each new row through onRowChanged into the stored map and the thread. The
 * viewer's role is read afterwards by a coroutine, so the thread starts with no viewer and gets
 * one only if that read succeeds.
 */
#include "apps/pro/screens/appointment_card/AppointmentChatScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/CardChat.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/LiveAppointment.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/Clock.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;
}

ui::SheetOptions appointmentChatSheet()
{
    ui::SheetOptions options;
    options.draggable = ui::SheetExtent{1.0, 0.5, 1.0, true};
    return options;
}

AppointmentChatScreen::AppointmentChatScreen(QVariantMap appointment,
                                             AppointmentCardServices services, QWidget *parent)
    : QWidget(parent)
    , m_appointment(std::move(appointment))
{
    setObjectName(QStringLiteral("appointmentChatScreen"));
    // Each service the caller left empty falls back to the shared instance, so the rest of the
    // constructor and readViewer can call them without checking for null.
    if (!services.messages)
        services.messages = &shared::MessagesService::instance();
    if (!services.appointments)
        services.appointments = &shared::AppointmentService::instance();
    if (!services.readRole)
        services.readRole = [] { return shared::fetchRole(); };
    // These details are used here only for the id; subtitle() derives its own from the stored map.
    const shared::AppointmentDetails d = shared::appointmentDetailsOf(m_appointment, nowUtc());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(actionStyle.chatPagePadding);
    column->setSpacing(actionStyle.boxSpacing);

    auto *bar = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(cardText(cardtext::messagingHeading(), actionStyle.chatPageTitle,
                               &AppThemeColors::textPrimary));
    auto *name = cardText(subtitle(), actionStyle.chatPageSubtitle, &AppThemeColors::textSecondary);
    name->setObjectName(QStringLiteral("appointmentChatSubtitle"));
    titles->addWidget(name);
    bar->addLayout(titles, 1);
    auto *close = new DuruvavButton(st::iconButton, KitIcon::Close, QString());
    close->setObjectName(QStringLiteral("appointmentChatClose"));
    close->setToolTip(common::closeLabel());
    close->setAccessibleName(close->toolTip());
    // Closing finishes the layer that holds the page; outside a layer the button does nothing.
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    bar->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(bar);

    // The thread follows messages only when the caller asked for live following; with expand set
    // and stretch 1 below, it takes all the height left under the title bar.
    m_thread = new AppointmentChatThread(d.id, services.followLive, services.messages, true);
    column->addWidget(m_thread, 1);
    // Builds the first chat view from the map the opener had, before any live row can arrive.
    m_thread->setRow(m_appointment);
    // With an empty id there is no row to follow, so the page keeps showing the initial map.
    if (services.followLive && !d.id.isEmpty()) {
        m_live = services.appointments->follow(d.id, QString(), this);
        connect(m_live, &shared::LiveAppointment::rowChanged, this,
                &AppointmentChatScreen::onRowChanged);
    }
    // The task is started and dropped here; readViewer guards itself because the screen may be
    // gone when the role arrives.
    [[maybe_unused]] QCoro::Task<void> reading = readViewer(services.readRole);
}

QCoro::Task<void> AppointmentChatScreen::readViewer(AppointmentCardServices::RoleReader readRole)
{
    // The QPointer turns null if the screen is destroyed during the await, so m_thread is never
    // touched on a dead widget.
    QPointer<AppointmentChatScreen> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(readRole());
    if (!self)
        co_return;
    if (!role.ok()) {
        // The switch stays hidden: nothing is offered on a guess.
        logError(QStringLiteral("AppointmentChatScreen.readViewer"), role.error());
        co_return;
    }
    // A successful read may still yield no role; setViewer then keeps the client-write switch
    // hidden.
    m_thread->setViewer(role.value());
}

QString AppointmentChatScreen::subtitle() const
{
    const QString name = shared::appointmentDetailsOf(m_appointment, nowUtc()).clientName;
    // An empty client name falls back to the localized unknown-client label.
    return name.isEmpty() ? common::unknownClientLabel() : name;
}

void AppointmentChatScreen::onRowChanged()
{
    // Connected only when m_live exists. An absent row leaves the previous map and chat as they
    // were.
    if (const std::optional<QVariantMap> row = m_live->row()) {
        m_appointment = *row;
        m_thread->setRow(m_appointment);
    }
}

} // namespace brisq::app
