/*
 * Opens the appointment card in a sheet. Both entry points create the content widget (the full
 * card from a map, or a loader from an id) and pass it to present. present shows it with
 * appointmentCardSheet's options, and its task completes when the sheet is dismissed.
 */
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"

#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardLoader.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

namespace {

QCoro::Task<void> present(const QWidget *anchor, QWidget *content)
{
    const ui::SheetOptions options = appointmentCardSheet();
    co_await ui::Presenter(anchor).showSheet(content, options);
}

} // namespace

ui::SheetOptions appointmentCardSheet()
{
    ui::SheetOptions options;
    options.draggable = ui::SheetExtent{1.0, 0.5, 1.0, true};
    return options;
}

QCoro::Task<void> openAppointmentCard(const QWidget *anchor, QVariantMap appointment,
                                      bool fromSeries)
{
    return present(anchor, new AppointmentCard(std::move(appointment), fromSeries));
}

QCoro::Task<void> openAppointmentCardById(const QWidget *anchor, QString appointmentId)
{
    return present(anchor, new AppointmentCardLoader(std::move(appointmentId)));
}

} // namespace brisq::app
