/*
 * Builds and drives the sheet for editing one appointment, held as a map of its stored columns.
 * The constructor derives the salon-local date, the time to the minute, the duration, and whether
 * a client account booked it, then starts load. load fetches the role, the bookable services and
 * the private note through replaceable source functions, then builds the form. Until then a loader
 * shows, or a load error with a retry. Each setter stores its value and calls render, which
 * recomputes the notice, error box, tiles and button labels from that state; render does nothing
 * before the form exists.
 */
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/screens/appointment_sheet/SheetParts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/AppointmentEditRules.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::appointment_sheet {

namespace {

namespace appt = shared::tables::appointments;
const auto &look = st::appointmentSheet;
// The one label every salonZone and salonToday lookup in this sheet passes.
const QString kZoneLabel = QStringLiteral("EditAppointment.compose");

// The lengths the duration dropdown offers: 5 to 180 minutes by 5.
constexpr int kDurationStep = 5;
// 5 to 180 by 5 gives 36 dropdown entries.
constexpr int kDurationMax = 180;
// The last day chooseDate allows, counted from the salon's today.
constexpr int kBookingHorizonDays = 365;

// Adapters that give the live services the shape EditSheetSource expects.
QCoro::Task<std::optional<shared::RoleInfo>> roleFromServices()
{
    co_return co_await shared::fetchRole();
}

// The services the member books with, as the add sheet offers them.
QCoro::Task<QList<shared::ServiceOffer>> servicesFromServices(shared::RoleInfo role)
{
    const QVariantList rows =
        co_await shared::ServiceCatalogueService().bookableServices(std::move(role));
    co_return shared::serviceOffersOf(rows);
}

DuruvavTextField *readOnlyField(const QString &label, const QString &text, QWidget *parent)
{
    DuruvavTextField::Options options;
    options.label = label;
    options.text = text;
    options.readOnly = true;
    return new DuruvavTextField(std::move(options), parent);
}

QCoro::Task<QString> noteFromService(QString appointmentId)
{
    co_return co_await shared::AppointmentService::instance().privateNoteOf(
        std::move(appointmentId));
}

} // namespace

EditAppointmentSheet::EditAppointmentSheet(QVariantMap appointment, EditSheetSource source,
                                           QWidget *parent)
    : QWidget(parent)
    , m_appointment(std::move(appointment))
    , m_source(std::move(source))
{
    // An empty source falls back to the live service, so a caller can replace any one of them
    // alone.
    if (!m_source.role)
        m_source.role = &roleFromServices;
    if (!m_source.services)
        m_source.services = &servicesFromServices;
    if (!m_source.privateNote)
        m_source.privateNote = &noteFromService;
    setObjectName(QStringLiteral("editAppointmentSheet"));

    const std::optional<QTimeZone> zone = salonZone(kZoneLabel);
    m_storedStart = shared::parseStoredInstant(
        shared::appointmentValue(m_appointment, appt::col::appointment_date));
    // An unreadable stored date falls back to now, so the form still opens with a valid day and
    // time.
    if (!m_storedStart.isValid())
        m_storedStart = brisq::nowUtc();
    const QDateTime wallClock = shared::atSalon(m_storedStart, zone);
    m_date = wallClock.date();
    // Seconds are dropped: 14:30:45 at the salon becomes 14:30.
    m_time = QTime(wallClock.time().hour(), wallClock.time().minute());
    m_duration =
        shared::storedDurationMinutes(shared::appointmentValue(m_appointment, appt::col::duration));
    // A stored client_id marks an appointment booked by a client account, as opposed to a walk-in.
    m_clientAccount = !stored(appt::col::client_id).isEmpty();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loader = new AppLoader(this);
    layout->addWidget(m_loader, 1, Qt::AlignCenter);
    m_loadError = new LoadErrorView([this] { retryLoad(); }, false, this);
    m_loadError->setObjectName(QStringLiteral("editLoadError"));
    m_loadError->hide();
    layout->addWidget(m_loadError, 1);
    QVBoxLayout *column = nullptr;
    // The column is built into the scroll area's widget. buildForm reaches it later through that
    // widget's layout.
    m_form = formScrollArea(this, &column);
    m_form->hide();
    layout->addWidget(m_form, 1);
    // Under the scrolled form, so the buttons stay in view in a low window.
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("editFooter"));
    m_footer->hide();
    layout->addWidget(m_footer);
    // The task is dropped here. The QPointer checks inside load keep it from touching a sheet
    // destroyed meanwhile.
    [[maybe_unused]] QCoro::Task<void> loading = load();
    Q_UNUSED(column);
}

QCoro::Task<void> EditAppointmentSheet::open(QWidget *context, QVariantMap appointment,
                                             EditSheetSource source)
{
    auto *sheet = new EditAppointmentSheet(std::move(appointment), std::move(source));
    const ui::SheetOptions options; // named: an aggregate left to a default argument would not be
    co_await ui::Presenter(context).showSheet(sheet, options);
}

QSize EditAppointmentSheet::sizeHint() const
{
    // Sized from the form's contents even while they are hidden. The load error's size is merged
    // in when it shows, and the footer's height is added once it is visible.
    const QSize form = m_form->widget()->sizeHint();
    if (!m_loadError->isHidden())
        return form.expandedTo(m_loadError->sizeHint());
    if (m_footer->isHidden())
        return form;
    return QSize(form.width(), form.height() + m_footer->sizeHint().height());
}

QCoro::Task<void> EditAppointmentSheet::load()
{
    // Each resume after an await checks this pointer before touching members.
    QPointer<EditAppointmentSheet> self(this);
    const backend::Outcome<std::optional<shared::RoleInfo>> role =
        co_await backend::outcomeOf(m_source.role());
    if (!self)
        co_return;
    if (!role.ok()) {
        // Unknown whose appointment it is: said with its retry, never a sheet made read-only.
        logError(QStringLiteral("EditAppointment.role"), role.error());
        showLoadError();
        co_return;
    }
    // With no role returned, m_role and m_own keep their values, so the sheet treats the
    // appointment as another member's.
    if (role.value()) {
        m_role = *role.value();
        m_own = stored(appt::col::employee_id) == m_role.userId;
    }
    const QString appointmentId = stored(appt::col::id);
    // Started before the services are awaited, so both requests can be in flight together; its
    // result is collected after.
    QCoro::Task<QString> note = m_source.privateNote(appointmentId);
    const backend::Outcome<QList<shared::ServiceOffer>> services =
        co_await backend::outcomeOf(m_source.services(m_role));
    const backend::Outcome<QString> noteText = co_await backend::outcomeOf(std::move(note));
    if (!self)
        co_return;
    // For someone else's appointment the service field is read-only, so a failed list only leaves
    // m_services as it was.
    if (!services.ok() && m_own) {
        // The services to change to are the member's to choose from: never an empty list.
        logError(QStringLiteral("EditAppointment.services"), services.error());
        showLoadError();
        co_return;
    }
    if (services.ok())
        m_services = services.value();
    const QString serviceName = stored(appt::col::service_name);
    // The stored service is matched by name to find its id. With no match m_serviceId is left
    // unchanged, and chosenService falls back to the appointment's own offer.
    for (const shared::ServiceOffer &service : std::as_const(m_services)) {
        if (service.name == serviceName) {
            m_serviceId = service.id;
            break;
        }
    }
    // An unreadable note does not block the sheet. It shows the unreadable help line, and
    // noteToWrite keeps the stored note unless new text is typed.
    m_noteLoaded = noteText.ok();
    if (!noteText.ok())
        logError(QStringLiteral("EditAppointment.privateNote"), noteText.error());

    QWidget *form = m_form->widget();
    // Runs at most once: retry is only offered from the load error, which can only show before
    // this point.
    buildForm(static_cast<QVBoxLayout *>(form->layout()));
    if (m_noteLoaded)
        m_note->setText(noteText.value());
    // Until this flag is set render returns early, since the widgets it updates do not exist yet.
    m_ready = true;
    m_loader->hide();
    m_form->show();
    m_footer->show();
    render();
    updateGeometry();
}

void EditAppointmentSheet::showLoadError()
{
    m_loader->hide();
    m_loadError->show();
    updateGeometry();
}

void EditAppointmentSheet::retryLoad()
{
    m_loadError->hide();
    m_loader->show();
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

void EditAppointmentSheet::buildForm(QVBoxLayout *column)
{
    QWidget *form = column->parentWidget();
    // Read once here: whether the service and the start are editable is fixed at build time, and a
    // request sent later only changes labels through render.
    const bool pending = hasPendingRequest();

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(sheetTitle(editTexts::title(), form), 1);
    auto *close = new DuruvavButton(st::iconButton, KitIcon::Close, {}, form);
    close->setToolTip(editTexts::close());
    close->setObjectName(QStringLiteral("editClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    m_noticeBox = new SheetBox(form);
    m_noticeText = new QLabel(m_noticeBox);
    m_noticeText->setObjectName(QStringLiteral("editNotice"));
    m_noticeText->setWordWrap(true);
    m_noticeText->setFont(look.boxText.font());
    m_noticeDetail = helpLine(editTexts::requestSentStatus(), m_noticeBox);
    m_noticeBox->column()->addWidget(m_noticeText);
    m_noticeBox->column()->addWidget(m_noticeDetail);
    column->addWidget(m_noticeBox);

    m_errorBox = new SheetError(QString(), form);
    m_errorBox->setObjectName(QStringLiteral("editError"));
    column->addWidget(m_errorBox);

    DuruvavTextField::Options client;
    client.label = editTexts::clientLabel();
    client.text = stored(appt::col::client_name);
    // Editable only on the member's own walk-in; a client account's name belongs to that account.
    client.readOnly = !(m_own && !m_clientAccount);
    // Whitespace-only text counts as empty: "  " gives the required message.
    client.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? addTexts::required() : QString();
    };
    client.onChanged = [this](const QString &) { render(); };
    m_client = new DuruvavTextField(std::move(client), form);
    m_client->setObjectName(QStringLiteral("editClientName"));
    column->addWidget(m_client);

    // A pending request freezes the service, so the dropdown is offered only on the member's own
    // appointment without one.
    if (m_own && !pending) {
        QList<AppDropdownField::Entry> entries;
        for (const shared::ServiceOffer &service : std::as_const(m_services))
            entries.append({service.id, service.name});
        AppDropdownField::Options service;
        service.label = editTexts::serviceLabel();
        service.entries = entries;
        // With no matched service id the dropdown starts with no value selected.
        if (!m_serviceId.isEmpty())
            service.value = m_serviceId;
        service.onChanged = [this](const QVariant &v) { selectService(v.toString()); };
        m_service = new AppDropdownField(std::move(service), form);
        m_service->setObjectName(QStringLiteral("editService"));
        column->addWidget(m_service);
    } else {
        m_serviceName =
            readOnlyField(editTexts::serviceLabel(), stored(appt::col::service_name), form);
        column->addWidget(m_serviceName);
    }

    if (m_own && !m_clientAccount) {
        QList<AppDropdownField::Entry> entries;
        for (int minutes = kDurationStep; minutes <= kDurationMax; minutes += kDurationStep)
            entries.append({minutes, QString::number(minutes)});
        AppDropdownField::Options duration;
        duration.label = editTexts::durationLabel();
        duration.entries = entries;
        duration.value = m_duration;
        duration.onChanged = [this](const QVariant &v) { setDuration(v.toInt()); };
        m_durationField = new AppDropdownField(std::move(duration), form);
        m_durationField->setObjectName(QStringLiteral("editDuration"));
        column->addWidget(m_durationField);
    } else {
        m_durationText =
            readOnlyField(editTexts::durationFieldLabel(), editTexts::minutes(m_duration), form);
        column->addWidget(m_durationText);
    }

    auto *when = new QHBoxLayout;
    when->setSpacing(look.fieldsGap);
    m_dateTile = new TimeTile(editTexts::dateLabel(), QString(), TimeTile::Size::Large, form);
    m_dateTile->setObjectName(QStringLiteral("editDate"));
    m_timeTile = new TimeTile(editTexts::startLabel(), QString(), TimeTile::Size::Large, form);
    m_timeTile->setObjectName(QStringLiteral("editTime"));
    // Client-account appointments stay movable too; moving one turns the save into a change
    // request.
    const bool movable = m_own && !pending;
    m_dateTile->setEnabled(movable);
    m_timeTile->setEnabled(movable);
    connect(m_dateTile, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> choosing = chooseDate(); });
    connect(m_timeTile, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> choosing = chooseTime(); });
    when->addWidget(m_dateTile);
    when->addWidget(m_timeTile);
    when->addStretch(1);
    column->addLayout(when);

    DuruvavTextField::Options note;
    note.label = editTexts::noteLabel();
    note.hint = editTexts::noteHint();
    note.lines = 3;
    m_note = new DuruvavTextField(std::move(note), form);
    m_note->setObjectName(QStringLiteral("editNote"));
    column->addWidget(m_note);
    m_noteHelp = helpLine(editTexts::noteUnreadable(), form, true);
    // Shown only when the stored note could not be read, explaining the empty field.
    m_noteHelp->setVisible(!m_noteLoaded);
    column->addWidget(m_noteHelp);

    auto *buttons = new QHBoxLayout(m_footer);
    buttons->setContentsMargins(look.padding.left(), 0, look.padding.right(),
                                look.padding.bottom());
    buttons->setSpacing(look.buttonGap);
    m_second = new DuruvavButton(look.secondaryAction, {}, QString(), m_footer);
    m_second->setObjectName(QStringLiteral("editSecond"));
    m_main = new DuruvavPrimaryButton(QString(), KitIcon::Check, m_footer);
    m_main->setObjectName(QStringLiteral("editMain"));
    connect(m_second, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    // The three branches match the labels render sets: Close after a sent request, Withdraw while
    // one is pending, otherwise Save or Send request.
    connect(m_main, &QAbstractButton::clicked, this, [this] {
        if (m_requestSent) {
            closeSheet();
        } else if (hasPendingRequest()) {
            [[maybe_unused]] QCoro::Task<void> withdrawing = cancelPendingRequest();
        } else {
            [[maybe_unused]] QCoro::Task<void> saving = saveChanges();
        }
    });
    buttons->addWidget(m_second, 1);
    buttons->addWidget(m_main, 1);
    column->addStretch(1);
}

QString EditAppointmentSheet::stored(QLatin1StringView column) const
{
    // Every column is read as text; ownership and pending checks compare these strings.
    return shared::appointmentValue(m_appointment, column).toString();
}

bool EditAppointmentSheet::hasPendingRequest() const
{
    // Any non-empty stored request id counts as pending, including the one recorded after sending.
    return !stored(appt::col::pending_change_request_id).isEmpty();
}

shared::ServiceOffer EditAppointmentSheet::chosenService() const
{
    // An exact id match. An empty m_serviceId matches only an offer whose id is also empty.
    for (const shared::ServiceOffer &service : m_services) {
        if (service.id == m_serviceId)
            return service;
    }
    // None matches: the appointment's own service, at its own price.
    shared::ServiceOffer own;
    own.name = stored(appt::col::service_name);
    own.id = stored(appt::col::service_id);
    own.durationMinutes = m_duration;
    const QVariant buffer = shared::appointmentValue(m_appointment, appt::col::buffer_time);
    // A null buffer counts as 0 minutes rather than going through the duration parser.
    own.bufferMinutes = buffer.isNull() ? 0 : shared::storedDurationMinutes(buffer);
    own.price = shared::appointmentValue(m_appointment, appt::col::price).toDouble();
    // Fixed price type, so the stored price stands as the offer's price.
    own.priceType = QString(shared::tables::services::price_type::fixed);
    return own;
}

QDateTime EditAppointmentSheet::newStart() const
{
    // The chosen day at noon, with the HH:mm time then applied by normalizeTime in the salon zone.
    return shared::normalizeTime(QDateTime(m_date, QTime(12, 0)),
                                 m_time.toString(QStringLiteral("HH:mm")), salonZone(kZoneLabel));
}

bool EditAppointmentSheet::hasLogisticsChange() const
{
    // Compares the stored start and service name with what is chosen now.
    return shared::changesLogistics(m_storedStart, newStart(),
                                    stored(appt::col::service_name),
                                    chosenService().name);
}

QString EditAppointmentSheet::notice() const
{
    // First match wins: a sent request, then a pending one, then the request explanation for a
    // client's booking, then the notes-only line for someone else's. The member's own walk-in gets
    // no notice.
    if (m_requestSent)
        return editTexts::requestSent();
    if (hasPendingRequest())
        return editTexts::requestPendingNotice();
    if (m_own && m_clientAccount)
        return editTexts::requestExplained();
    if (!m_own)
        return editTexts::othersNotesOnly();
    return QString();
}

void EditAppointmentSheet::selectService(const QString &serviceId)
{
    m_serviceId = serviceId;
    render();
}

void EditAppointmentSheet::setDuration(int minutes)
{
    m_duration = minutes;
    render();
}

void EditAppointmentSheet::setDate(QDate date)
{
    m_date = date;
    render();
}

void EditAppointmentSheet::setTime(QTime time)
{
    // Seconds are dropped, so that a picked time compares minute for minute with the stored one.
    m_time = QTime(time.hour(), time.minute());
    render();
}

QCoro::Task<void> EditAppointmentSheet::chooseDate()
{
    QPointer<EditAppointmentSheet> self(this);
    // A day already gone at the salon cannot be chosen, whatever the machine's zone says.
    const QDate today = salonToday(kZoneLabel);
    // The picker allows today at the salon through 365 days later.
    const std::optional<QDate> picked =
        co_await pickDate(this, m_date, today, today.addDays(kBookingHorizonDays));
    // A cancelled pick, or a sheet destroyed meanwhile, changes nothing.
    if (self && picked)
        setDate(*picked);
}

QCoro::Task<void> EditAppointmentSheet::chooseTime()
{
    QPointer<EditAppointmentSheet> self(this);
    const std::optional<QTime> picked = co_await pickTimeWheel(this, m_time);
    if (self && picked)
        setTime(*picked);
}

void EditAppointmentSheet::render()
{
    if (!m_ready)
        return;
    const QString noticeText = notice();
    m_noticeBox->setVisible(!noticeText.isEmpty());
    m_noticeText->setText(noticeText);
    // The extra status line shows only after a request was sent from this sheet.
    m_noticeDetail->setVisible(m_requestSent);
    m_errorBox->setMessage(m_error);
    m_errorBox->setVisible(!m_error.isEmpty());
    m_dateTile->setValue(AppLocalizationsX::formatDate(m_date, QStringLiteral("EEEE d MMMM yyyy")));
    m_timeTile->setValue(m_time.toString(QStringLiteral("HH:mm")));

    // After sending, only the Close button remains.
    m_second->setVisible(!m_requestSent);
    m_second->setLabel(hasPendingRequest() ? editTexts::close() : editTexts::cancel());
    if (m_requestSent)
        m_main->setLabel(editTexts::close());
    else if (hasPendingRequest())
        m_main->setLabel(editTexts::withdraw());
    else if (m_clientAccount && m_own && hasLogisticsChange())
        m_main->setLabel(editTexts::sendRequest());
    else
        m_main->setLabel(editTexts::save());
    // While saving, the main button shows its loader and Cancel is disabled, so the sheet cannot
    // be closed mid-write from the footer.
    m_main->setLoading(m_saving);
    m_second->setEnabled(!m_saving);
}

void EditAppointmentSheet::setSaving(bool saving)
{
    m_saving = saving;
    render();
}

void EditAppointmentSheet::showError(const QString &message)
{
    m_error = message;
    m_saving = false;
    render();
}

void EditAppointmentSheet::closeSheet()
{
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish();
}

} // namespace brisq::app::appointment_sheet
