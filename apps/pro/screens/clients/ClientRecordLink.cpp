#include "apps/pro/screens/clients/ClientRecordLink.h"

#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/clients/ClientRecordScreen.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::app::clients {

namespace appt = shared::tables::appointments;

namespace {

// The outermost navigator of the widget's window: the widget's own, or, for a widget in a
// layer (the card's sheet lies over the navigators, not in them), the first navigator of the
// outermost overlay area that no other navigator holds.
ui::Navigator *rootNavigatorNear(const QWidget *widget)
{
    if (ui::Navigator *root = ui::Navigator::rootOf(widget))
        return root;
    const ui::OverlayHost *host = ui::OverlayHost::rootOf(widget);
    if (!host || !host->area())
        return nullptr;
    for (ui::Navigator *navigator : host->area()->findChildren<ui::Navigator *>()) {
        if (!ui::Navigator::of(navigator))
            return navigator;
    }
    return nullptr;
}

} // namespace

void pushClientRecord(ui::Navigator *navigator, QString clientId, std::optional<QString> ownerId)
{
    [[maybe_unused]] QCoro::Task<void> shown =
        showClientRecord(navigator, std::move(clientId), std::move(ownerId));
}

QCoro::Task<void> showClientRecord(ui::Navigator *navigator, QString clientId,
                                   std::optional<QString> ownerId)
{
    if (!navigator)
        co_return;
    auto *record = new ClientRecordScreen(std::move(clientId), std::move(ownerId));
    const ui::RouteOptions options; // named: an aggregate built in the co_await is freed twice
    co_await navigator->pushPage(record, options);
}

void linkClientRecordToCard()
{
    appointmentCardHooks().openClient = [](AppointmentCard *card) {
        const QString clientId = card->appointment().value(appt::col::client_id).toString();
        const QString salon = card->appointment().value(appt::col::pro_id).toString();
        ui::Navigator *root = rootNavigatorNear(card);
        if (clientId.isEmpty() || !root)
            return;
        if (ui::Layer *layer = ui::Layer::of(card))
            layer->finish();
        std::optional<QString> owner;
        if (!salon.isEmpty())
            owner = salon;
        pushClientRecord(root, clientId, owner);
    };
}

} // namespace brisq::app::clients
