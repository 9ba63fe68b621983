#pragma once

// What the appointment card's tests share: a salon owner signed in on the real gateway (the
// service fixture), a window with an overlay area to show the card in, appointments of the
// salon written by the backend, the services of one signed-in professional, and a signed-in
// staff member.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/PrepaymentActionsService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/RelationService.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/WaitUntil.h"

#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace brisq::test {

inline QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Now plus the hours, as rows carry instants.
inline QString inHours(int hours)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(qint64(hours) * 3600)
        .toString(Qt::ISODateWithMs);
}

// The services of one signed-in professional.
struct Viewer {
    explicit Viewer(backend::SupabaseClient *client)
        : client(client)
        , appointments(client)
        , booking(client)
        , messages(client)
        , notices(client)
        , deposits(client)
        , relations(client)
    {
    }
    app::AppointmentCard::Services services()
    {
        app::AppointmentCard::Services s;
        s.appointments = &appointments;
        s.booking = &booking;
        s.messages = &messages;
        s.notices = &notices;
        s.deposits = &deposits;
        s.relations = &relations;
        s.readRole = [c = client] { return shared::fetchRole(c); };
        return s;
    }
    backend::SupabaseClient *client;
    shared::AppointmentService appointments;
    shared::BookingService booking;
    shared::MessagesService messages;
    shared::ClientNotificationService notices;
    shared::PrepaymentActionsService deposits;
    shared::RelationService relations;
};

class CardFixture : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        app::AppLanguage::instance()->setMarketId(QStringLiteral("ci")); // French texts
        owner = std::make_unique<Viewer>(pro.get());
        window.resize(720, 900);
        ui::OverlayHost::install(&window);
        app::appointmentCardHooks() = {};
        app::installDestinations(); // what the card's entries open, as in the program
    }
    void TearDown() override
    {
        app::appointmentCardHooks() = {};
        ServiceTest::TearDown();
    }

    // An appointment of the owner's salon (confirmed, performed by the owner, a day ahead unless
    // the values say otherwise), written by the backend; the row as written.
    QVariantMap appointment(const QVariantMap &values = {})
    {
        // Hours apart: the backend refuses a person's overlapping bookings.
        QVariantMap row{{"id", newId()},          {"pro_id", ownerId},
                        {"employee_id", ownerId}, {"status", "confirmed"},
                        {"client_name", "Eva"},   {"service_name", "Coupe"},
                        {"duration", 45},         {"appointment_date", inHours(24 + 2 * ++made)}};
        row.insert(values);
        insert("appointments", row);
        return row;
    }
    app::AppointmentCard *card(const QVariantMap &map, Viewer &viewer)
    {
        auto *c = new app::AppointmentCard(map, false, viewer.services(), &window);
        c->resize(window.size());
        return c;
    }
    // A staff member of the owner's salon, signed in on a client of their own.
    Viewer &signedInStaff(const QString &role)
    {
        staffClient = ServiceTest::signedInStaff(role, &staffId, staffTransport);
        staff = std::make_unique<Viewer>(staffClient.get());
        return *staff;
    }
    static app::DuruvavButton *button(const QWidget *w, const char *name)
    {
        return w->findChild<app::DuruvavButton *>(name);
    }
    // From then on every snack bar shown over the window is noted in `snacks`, then put away
    // so that the next one shows at once.
    void recordSnackBars()
    {
        ui::SnackBarQueue *queue = ui::OverlayHost::rootOf(&window)->snackBars();
        QObject::connect(queue, &ui::SnackBarQueue::shown, &window,
                         [this, queue](const QString &t) {
                             snacks.append(t);
                             QTimer::singleShot(0, queue, [queue] { queue->hideCurrent(); });
                         });
    }
    bool snackSays(const QString &text)
    {
        return waitUntil([&] { return snacks.join('|').contains(text); }, 10000);
    }

    QWidget window;
    QStringList snacks;
    int made = 0;
    std::unique_ptr<Viewer> owner;
    std::shared_ptr<RecordingTransport> staffTransport = std::make_shared<RecordingTransport>();
    std::unique_ptr<backend::SupabaseClient> staffClient;
    std::unique_ptr<Viewer> staff;
    QString staffId;
};

// The card fixture for tests that act: the known client of the salon, dialogs answered by the
// test hooks (cleared before and after) and the snack bars recorded.
class CardActionFixture : public CardFixture {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        ui::DialogTestHooks::reset();
        clientId = knownClient();
        recordSnackBars();
    }
    void TearDown() override
    {
        ui::DialogTestHooks::reset();
        CardFixture::TearDown();
    }

    QString clientId;
};

} // namespace brisq::test
