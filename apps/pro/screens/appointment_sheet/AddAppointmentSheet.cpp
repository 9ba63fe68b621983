/*
 * Builds the add-appointment sheet and drives everything before its save. load() reads the role
 * and bookable services through m_source and fills the service dropdown. Typing a client name
 * starts searches whose answers only count when they match m_searchGeneration. Linking a client or
 * choosing a service recomputes the session number, guarded the same way by m_sessionGeneration.
 * Every change of state goes through render(), which sets every part's visibility and text from
 * the member fields. A caller may supply the m_source functions; the constructor fills any left
 * empty with service-backed ones.
 */
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_sheet/ClientResults.h"
#include "apps/pro/screens/appointment_sheet/SheetParts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app::appointment_sheet {

namespace {

using shared::SeriesFrequency;
const auto &look = st::appointmentSheet;

// The role is read first because the bookable services depend on it. A missing role row leaves a
// role holding only the current user's id.
QCoro::Task<AddSheetSetup> setupFromServices(AddSheetSource::RoleReader readRole)
{
    AddSheetSetup setup;
    // A role that cannot be read reaches the sheet, which says so with its retry: taken for
    // staff of no known salon, an employee would be offered only their own services, and the
    // booking, written under their own id, refused once filled in.
    const std::optional<shared::RoleInfo> role = co_await readRole();
    if (role) {
        setup.role = *role;
    } else {
        // No role row: counted as staff of no known salon, the services are the user's own.
        setup.role.userId = shared::AuthProvider::instance().currentUserId();
    }
    // A failed read reaches the sheet, which says so: never an empty list of services.
    const QVariantList rows =
        co_await shared::ServiceCatalogueService().bookableServices(setup.role);
    setup.services = shared::serviceOffersOf(rows);
    co_return setup;
}

// Adapter giving the client search service the shape AddSheetSource expects; the text is taken by
// value so the coroutine owns it.
QCoro::Task<QList<shared::FoundClient>> searchFromService(QString text)
{
    co_return co_await shared::ClientSearchService::instance().search(std::move(text));
}

// Adapter over the appointment service's confirmed sessions; the ids are taken by value for the
// coroutine to own.
QCoro::Task<QVariantList> sessionsFromService(QString ownerId, QString serviceId, QString clientId)
{
    co_return co_await shared::AppointmentService::instance().confirmedSessionsOf(
        std::move(ownerId), std::move(serviceId), std::move(clientId));
}

// What a member without any service to book reads instead of the form.
EmptyState::Options noServiceState()
{
    EmptyState::Options state;
    state.icon = KitIcon::Star;
    state.title = common::noServiceYetText(true, QString());
    state.message = addTexts::addServiceHint();
    return state;
}

// Each entry's value is the enum as an int, read back with SeriesFrequency(v.toInt()).
QList<AppDropdownField::Entry> frequencyEntries()
{
    QList<AppDropdownField::Entry> entries;
    for (const SeriesFrequency f :
         {SeriesFrequency::Weekly, SeriesFrequency::Biweekly, SeriesFrequency::Monthly})
        entries.append({int(f), addTexts::frequencyEntry(f)});
    return entries;
}

// One entry for each count from the minimum to the maximum, both included.
QList<AppDropdownField::Entry> countEntries()
{
    QList<AppDropdownField::Entry> entries;
    for (int n = shared::minSeriesCount; n <= shared::maxSeriesCount; ++n)
        entries.append({n, addTexts::occurrencesEntry(n)});
    return entries;
}

} // namespace

// An invalid day becomes the start of the salon's today. All views are children of m_body, and
// render() shows only the ones that fit the state. load() starts last, and its task is discarded.
AddAppointmentSheet::AddAppointmentSheet(QDateTime day, AddSheetSource source, QWidget *parent)
    : QWidget(parent)
    , m_day(day.isValid() ? std::move(day)
                          : salonToday(QStringLiteral("AddAppointment.today")).startOfDay())
    , m_source(std::move(source))
    , m_body(new QWidget(this))
    , m_loader(new AppLoader(m_body))
    , m_loadError(new LoadErrorView([this] { retryLoad(); }, false, m_body))
    , m_noService(new EmptyState(noServiceState(), m_body))
    , m_form(nullptr)
{
    if (!m_source.readRole)
        m_source.readRole = [] { return shared::fetchRole(); };
    // The default setup captures readRole after it may itself have been defaulted, so a caller's
    // own readRole is the one the default setup uses.
    if (!m_source.setup)
        m_source.setup = [readRole = m_source.readRole] { return setupFromServices(readRole); };
    if (!m_source.searchClients)
        m_source.searchClients = &searchFromService;
    if (!m_source.earlierSessions)
        m_source.earlierSessions = &sessionsFromService;
    setObjectName(QStringLiteral("addAppointmentSheet"));
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader, 1, Qt::AlignCenter);
    m_loadError->setObjectName(QStringLiteral("addLoadError"));
    layout->addWidget(m_loadError, 1);
    m_noService->setObjectName(QStringLiteral("addNoService"));
    layout->addWidget(m_noService, 1);
    QVBoxLayout *column = nullptr;
    m_form = formScrollArea(m_body, &column);
    layout->addWidget(m_form, 1);
    buildForm(column);
    m_footer = buildFooter();
    layout->addWidget(m_footer);
    render();
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

QCoro::Task<void> AddAppointmentSheet::open(QWidget *context, QDateTime day, AddSheetSource source)
{
    // Created without a parent; the presenter's sheet takes it.
    auto *sheet = new AddAppointmentSheet(std::move(day), std::move(source));
    const ui::SheetOptions options; // named: an aggregate left to a default argument would not be
    co_await ui::Presenter(context).showSheet(sheet, options);
}

// Without services, only the empty state's height counts. Otherwise the height is the form's plus
// the footer's at the current width, and never smaller than the loader.
QSize AddAppointmentSheet::sizeHint() const
{
    const QSize form = m_form->widget()->sizeHint();
    if (noService())
        return QSize(form.width(), m_noService->sizeHint().height());
    const int footer = m_footer->hasHeightForWidth() ? m_footer->heightForWidth(width())
                                                     : m_footer->sizeHint().height();
    return QSize(form.width(), form.height() + footer).expandedTo(m_loader->sizeHint());
}

bool AddAppointmentSheet::event(QEvent *event)
{
    // The column asks for a new layout when what it holds changes: the sheet's height follows.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void AddAppointmentSheet::resizeEvent(QResizeEvent *event)
{
    // The sheet has no layout of its own, so m_body is sized to it by hand.
    m_body->setGeometry(rect());
    // A wrapped error's height depends on the width.
    if (event->size().width() != event->oldSize().width() && m_footer->hasHeightForWidth())
        updateGeometry();
    QWidget::resizeEvent(event);
}

void AddAppointmentSheet::buildForm(QVBoxLayout *column)
{
    QWidget *form = column->parentWidget();
    column->addWidget(sheetTitle(addTexts::title(), form));
    // The day booked, in the salon's calendar: the sheet says which day it books.
    QLabel *day = helpLine(addTexts::dayLine(m_day.date()), form);
    day->setObjectName(QStringLiteral("addDay"));
    column->addWidget(day);

    DuruvavTextField::Options client;
    client.label = addTexts::clientLabel();
    client.keyboardAction = Qt::EnterKeyNext;
    client.validator = [](const QString &text) {
        return text.trimmed().isEmpty() ? addTexts::required() : QString();
    };
    // Every edit goes to onClientTextChanged, which unlinks and searches; submitting only closes
    // the result list.
    client.onChanged = [this](const QString &text) { onClientTextChanged(text); };
    client.onSubmitted = [this](const QString &) {
        m_resultsVisible = false;
        render();
    };
    m_client = new DuruvavTextField(std::move(client), form);
    m_client->setObjectName(QStringLiteral("addClientName"));
    m_clientLine = helpLine(addTexts::clientHint(), form);
    m_clientLine->setObjectName(QStringLiteral("addClientLine"));
    auto *clientBlock = new QVBoxLayout;
    clientBlock->setSpacing(look.helpGap);
    clientBlock->addWidget(m_client);
    clientBlock->addWidget(m_clientLine);
    column->addLayout(clientBlock);

    m_resultList = new ClientResults(form);
    connect(m_resultList, &ClientResults::picked, this,
            [this](const shared::FoundClient &found) { selectClient(found); });
    column->addWidget(m_resultList);

    AppDropdownField::Options service;
    service.label = addTexts::serviceLabel();
    // Checks the kept m_serviceId, not the dropdown's value, so a full service reverted in
    // selectService does not pass.
    service.validator = [this](const std::optional<QVariant> &) {
        return m_serviceId.isEmpty() ? addTexts::required() : QString();
    };
    service.onChanged = [this](const QVariant &value) { selectService(value.toString()); };
    m_service = new AppDropdownField(std::move(service), form);
    m_service->setObjectName(QStringLiteral("addService"));
    column->addWidget(m_service);

    m_sessionProgress = new QProgressBar(form);
    // A range of 0 to 0 makes the bar an indefinite busy indicator while the session is computed.
    m_sessionProgress->setRange(0, 0);
    m_sessionProgress->setTextVisible(false);
    m_sessionProgress->setFixedHeight(look.progressHeight);
    column->addWidget(m_sessionProgress);
    m_sessionBox = new SheetBox(form);
    m_sessionText = new QLabel(m_sessionBox);
    m_sessionText->setObjectName(QStringLiteral("addSessionText"));
    m_sessionText->setFont(look.boxText.font());
    m_sessionBox->column()->addWidget(m_sessionText);
    column->addWidget(m_sessionBox);

    m_timeTile =
        new TimeTile(addTexts::timeLabel(), addTexts::chooseTime(), TimeTile::Size::Large, form);
    m_timeTile->setObjectName(QStringLiteral("addTime"));
    connect(m_timeTile, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> choosing = chooseTime(); });
    column->addWidget(m_timeTile, 0, Qt::AlignLeft);

    DuruvavTextField::Options notes;
    notes.label = addTexts::notesLabel();
    notes.keyboardAction = Qt::EnterKeyDone;
    m_notes = new DuruvavTextField(std::move(notes), form);
    m_notes->setObjectName(QStringLiteral("addNotes"));
    column->addWidget(m_notes);

    m_inviteBox = new SheetBox(form);
    m_inviteBox->setObjectName(QStringLiteral("addInvitation"));
    DuruvavSwitchRow::Options invite;
    invite.title = addTexts::inviteSwitch();
    invite.value = m_inviteOn;
    invite.onChanged = [this](bool on) { setInvitation(on); };
    m_invite = new DuruvavSwitchRow(std::move(invite), m_inviteBox);
    m_inviteBox->column()->addWidget(m_invite);
    m_inviteLine = helpLine(QString(), m_inviteBox);
    m_inviteBox->column()->addWidget(m_inviteLine);
    // Empty slot where renderWindowChoices adds and removes the response-window dropdown.
    m_windowSlot = new QVBoxLayout;
    m_windowSlot->setContentsMargins(0, 0, 0, 0);
    m_inviteBox->column()->addLayout(m_windowSlot);
    column->addWidget(m_inviteBox);

    auto *seriesBox = new SheetBox(form);
    DuruvavSwitchRow::Options repeat;
    repeat.title = addTexts::seriesSwitch();
    // The switch keeps the current frequency and count; only on/off changes.
    repeat.onChanged = [this](bool on) { setSeries(on, m_frequency, m_count); };
    m_series = new DuruvavSwitchRow(std::move(repeat), seriesBox);
    m_series->setObjectName(QStringLiteral("addSeries"));
    seriesBox->column()->addWidget(m_series);
    m_seriesFields = new QWidget(seriesBox);
    auto *fields = new QHBoxLayout(m_seriesFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(look.fieldsGap);
    AppDropdownField::Options frequency;
    frequency.label = addTexts::frequencyLabel();
    frequency.entries = frequencyEntries();
    frequency.value = int(m_frequency);
    frequency.onChanged = [this](const QVariant &v) {
        setSeries(m_seriesOn, SeriesFrequency(v.toInt()), m_count);
    };
    m_frequencyField = new AppDropdownField(std::move(frequency), m_seriesFields);
    m_frequencyField->setObjectName(QStringLiteral("addFrequency"));
    AppDropdownField::Options count;
    count.label = addTexts::occurrencesLabel();
    count.entries = countEntries();
    count.value = m_count;
    count.onChanged = [this](const QVariant &v) { setSeries(m_seriesOn, m_frequency, v.toInt()); };
    m_countField = new AppDropdownField(std::move(count), m_seriesFields);
    m_countField->setObjectName(QStringLiteral("addOccurrences"));
    fields->addWidget(m_frequencyField, 1);
    fields->addWidget(m_countField, 1);
    seriesBox->column()->addWidget(m_seriesFields);
    m_seriesSummary = helpLine(QString(), seriesBox);
    m_seriesSummary->setObjectName(QStringLiteral("addSeriesSummary"));
    seriesBox->column()->addWidget(m_seriesSummary);
    column->addWidget(seriesBox);

    column->addStretch(1);
}

QWidget *AddAppointmentSheet::buildFooter()
{
    // Under the scrolled form, so the error and the save stay in view in a low window.
    auto *footer = new QWidget(m_body);
    footer->setObjectName(QStringLiteral("addFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(look.padding.left(), 0, look.padding.right(), look.padding.bottom());
    column->setSpacing(look.fieldGap);
    m_errorBox = new SheetError(QString(), footer);
    m_errorBox->setObjectName(QStringLiteral("addError"));
    column->addWidget(m_errorBox);
    m_save = new DuruvavPrimaryButton(addTexts::save(), KitIcon::Check, footer);
    m_save->setObjectName(QStringLiteral("addSave"));
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = saveAppointment(); });
    column->addWidget(m_save);
    return footer;
}

// Clears m_loading whatever the outcome; a failure shows the retry view instead of the form.
QCoro::Task<void> AddAppointmentSheet::load()
{
    QPointer<AddAppointmentSheet> self(this);
    const backend::Outcome<AddSheetSetup> setup = co_await backend::outcomeOf(m_source.setup());
    if (!self)
        co_return;
    m_loading = false;
    m_loadFailed = !setup.ok();
    if (!setup.ok()) {
        // Said with its retry in place of the form: no service is not what the salon has.
        logError(QStringLiteral("Erreur chargement services"), setup.error());
        render();
        co_return;
    }
    m_role = setup.value().role;
    m_services = setup.value().services;
    // The entries come with the list; without any, the sheet says where to add one instead of
    // the form. A full service stays listed, dimmed and not selectable.
    QComboBox *combo = m_service->comboBox();
    combo->clear();
    for (const shared::ServiceOffer &service : std::as_const(m_services))
        combo->addItem(addTexts::serviceEntry(service), service.id);
    // Items were added in m_services order after clear(), so model row i is service i. Full
    // services are disabled only when the combo's model is a QStandardItemModel.
    if (auto *model = qobject_cast<QStandardItemModel *>(combo->model())) {
        for (int i = 0; i < m_services.size(); ++i)
            model->item(i)->setEnabled(!m_services.at(i).isFull());
    }
    // The first service that can be chosen is preselected; with none, the dropdown is left empty.
    if (const std::optional<shared::ServiceOffer> first = shared::firstChoosableService(m_services))
        m_serviceId = first->id;
    m_service->setValue(m_serviceId.isEmpty() ? std::nullopt
                                              : std::optional<QVariant>(m_serviceId));
    render();
    // The session for the preselected service is computed straight away.
    onServiceOrClientChanged();
}

// Shows the loader again and reruns load().
void AddAppointmentSheet::retryLoad()
{
    m_loading = true;
    m_loadFailed = false;
    render();
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

bool AddAppointmentSheet::resultsShown() const
{
    return m_resultsVisible && !m_results.isEmpty();
}

QWidget *AddAppointmentSheet::invitationBox() const
{
    return m_inviteBox;
}

// A linear search by id; none when the id is empty or not in the list.
std::optional<shared::ServiceOffer> AddAppointmentSheet::selectedService() const
{
    for (const shared::ServiceOffer &service : m_services) {
        if (service.id == m_serviceId)
            return service;
    }
    return std::nullopt;
}

void AddAppointmentSheet::onClientTextChanged(const QString &text)
{
    // Any edit after linking drops the link, and the session is recomputed because it depended on
    // that client.
    if (!m_linkedClientId.isEmpty()) {
        m_linkedClientId.clear();
        onServiceOrClientChanged();
    }
    if (!shared::searchableClientQuery(text)) {
        ++m_searchGeneration; // an answer still on its way no longer counts
        m_searching = false;
        m_searchFailure.clear();
        m_results.clear();
        m_resultsVisible = false;
        render();
        return;
    }
    [[maybe_unused]] QCoro::Task<void> searching = search(text);
}

// Each search takes a new generation; an answer is used only if no later search or pick came after
// it. A failure is logged even when its answer no longer counts.
QCoro::Task<void> AddAppointmentSheet::search(QString text)
{
    QPointer<AddAppointmentSheet> self(this);
    const int generation = ++m_searchGeneration;
    m_searching = true;
    render();
    const backend::Outcome<QList<shared::FoundClient>> found =
        co_await backend::outcomeOf(m_source.searchClients(text.trimmed()));
    if (!found.ok())
        logError(QString(shared::tables::search_clients::name), found.error());
    if (!self || generation != m_searchGeneration)
        co_return;
    m_searching = false;
    // A search that failed is said, never shown as no client found: the member would book a
    // walk-in for a client the salon knows.
    m_searchFailure = found.ok() ? QString() : errorLine(found.error());
    if (found.ok()) {
        m_results = found.value();
        // An empty result keeps the list hidden.
        m_resultsVisible = !m_results.isEmpty();
    }
    render();
}

void AddAppointmentSheet::selectClient(const shared::FoundClient &client)
{
    ++m_searchGeneration; // a search still on its way must not reopen the list
    m_searching = false;
    m_searchFailure.clear();
    m_client->setText(client.name); // from code: no change report, so no unlink and no search
    m_linkedClientId = client.id;
    m_results.clear();
    m_resultsVisible = false;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    render();
    onServiceOrClientChanged();
}

// Choosing a full service sends the dropdown back and changes nothing else. Otherwise the old
// session is dropped and a new one computed.
void AddAppointmentSheet::selectService(const QString &serviceId)
{
    for (const shared::ServiceOffer &service : m_services) {
        if (service.id == serviceId && service.isFull()) {
            // A full service cannot be chosen: the dropdown goes back to the current one.
            m_service->setValue(m_serviceId.isEmpty() ? std::nullopt
                                                      : std::optional<QVariant>(m_serviceId));
            return;
        }
    }
    m_serviceId = serviceId;
    m_session.reset();
    m_service->setValue(serviceId);
    onServiceOrClientChanged();
}

// The generation is bumped first, so any session read still on its way is ignored. Services that
// are not multi-session have no session box.
void AddAppointmentSheet::onServiceOrClientChanged()
{
    const std::optional<shared::ServiceOffer> service = selectedService();
    ++m_sessionGeneration;
    m_computingSession = false;
    if (!service || !service->isMultiSession) {
        m_session.reset();
        render();
        return;
    }
    [[maybe_unused]] QCoro::Task<void> computing = computeSession(*service);
}

// With no linked client or no owner, the session is 1 of the service's total, with no series.
// Otherwise it follows the client's confirmed sessions. A failed read leaves no session, and
// write() then uses 1 and the service's count.
QCoro::Task<void> AddAppointmentSheet::computeSession(shared::ServiceOffer service)
{
    QPointer<AddAppointmentSheet> self(this);
    const int generation = m_sessionGeneration;
    const int total = service.sessionCount;
    if (m_linkedClientId.isEmpty() || m_role.ownerId.isEmpty()) {
        m_session = shared::SessionInfo{1, total, QString(), std::nullopt};
        render();
        co_return;
    }
    m_computingSession = true;
    render();
    const backend::Outcome<QVariantList> rows = co_await backend::outcomeOf(
        m_source.earlierSessions(m_role.ownerId, service.id, m_linkedClientId));
    if (!self || generation != m_sessionGeneration)
        co_return;
    m_computingSession = false;
    if (rows.ok()) {
        m_session = shared::sessionInfoAfter(rows.value(), total);
    } else {
        logError(QStringLiteral("AddAppointment.sessions"), rows.error());
        m_session.reset();
    }
    render();
}

QCoro::Task<void> AddAppointmentSheet::chooseTime()
{
    QPointer<AddAppointmentSheet> self(this);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // The wheel starts at the current time, or 09:00 when none is picked; a dismissed wheel
    // changes nothing.
    const std::optional<QTime> picked = co_await pickTimeWheel(this, m_time.value_or(QTime(9, 0)));
    if (!self || !picked)
        co_return;
    setTime(*picked);
}

// Keeps the response window valid for the new start: when choices exist and the current hours are
// not among them, the last choice is taken. Also clears any shown error.
void AddAppointmentSheet::setTime(QTime time)
{
    m_time = time;
    const QList<int> choices = windowChoices();
    if (!choices.isEmpty() && !choices.contains(m_windowHours))
        m_windowHours = choices.last();
    m_error.clear();
    render();
}

void AddAppointmentSheet::setInvitation(bool on)
{
    m_inviteOn = on;
    render();
}

void AddAppointmentSheet::setResponseWindow(int hours)
{
    m_windowHours = hours;
    render();
}

void AddAppointmentSheet::setSeries(bool on, shared::SeriesFrequency frequency, int count)
{
    m_seriesOn = on;
    m_frequency = frequency;
    // The count is clamped to the allowed range, whatever the dropdown sent.
    m_count = std::clamp(count, shared::minSeriesCount, shared::maxSeriesCount);
    render();
}

QList<int> AddAppointmentSheet::windowChoices() const
{
    return shared::availableWindowChoices(start(), brisq::nowUtc());
}

bool AddAppointmentSheet::tooCloseToInvite() const
{
    // True only once a time is picked and no response window fits between now and the start.
    return m_time.has_value() && windowChoices().isEmpty();
}

// None unless the invitation is on, a client is linked, no series is chosen and a window still
// fits. Example: a 24-hour window gives now plus 86 400 seconds.
std::optional<QDateTime> AddAppointmentSheet::proposalDeadline() const
{
    if (!m_inviteOn || m_linkedClientId.isEmpty() || m_seriesOn || tooCloseToInvite())
        return std::nullopt;
    return brisq::nowUtc().addSecs(qint64(m_windowHours) * 3600);
}

// Also clears m_saving, so the save button leaves its loading state whenever an error is shown.
void AddAppointmentSheet::showError(const QString &message)
{
    m_error = message;
    m_saving = false;
    render();
}

void AddAppointmentSheet::clearError()
{
    m_error.clear();
    render();
}

void AddAppointmentSheet::render()
{
    m_loader->setVisible(m_loading);
    m_loadError->setVisible(m_loadFailed);
    m_noService->setVisible(noService());
    // Nothing to book with: no form to fill in, and no save.
    const bool formShown = !m_loading && !m_loadFailed && !noService();
    m_form->setVisible(formShown);
    m_footer->setVisible(formShown);

    const bool linked = !m_linkedClientId.isEmpty();
    // A search failure replaces the hint only when no search is running and no client is linked;
    // otherwise a busy or linked mark prefixes the usual line.
    if (!m_searching && !linked && !m_searchFailure.isEmpty())
        setHelpLine(m_clientLine, m_searchFailure, true);
    else
        setHelpLine(m_clientLine,
                    (m_searching ? QStringLiteral("⋯ ")
                     : linked    ? QStringLiteral("✓ ")
                                 : QString()) +
                        (linked ? addTexts::clientLinked() : addTexts::clientHint()),
                    false);
    m_resultList->setClients(resultsShown() ? m_results : QList<shared::FoundClient>());
    m_resultList->setVisible(resultsShown());

    m_sessionProgress->setVisible(m_computingSession);
    m_sessionBox->setVisible(!m_computingSession && m_session.has_value());
    if (m_session)
        m_sessionText->setText(addTexts::session(*m_session));

    m_timeTile->setValue(m_time ? m_time->toString(QStringLiteral("HH:mm"))
                                : addTexts::chooseTime());

    // The invitation box appears only for a linked client and never for a series, matching
    // proposalDeadline.
    m_inviteBox->setVisible(linked && !m_seriesOn);
    m_invite->setValue(m_inviteOn);
    const bool tooClose = tooCloseToInvite();
    m_inviteLine->setVisible(m_inviteOn);
    setHelpLine(m_inviteLine,
                tooClose ? addTexts::tooCloseToInvite() : addTexts::slotHeldUntilAnswer(),
                tooClose);
    renderWindowChoices();

    m_series->setValue(m_seriesOn);
    m_seriesFields->setVisible(m_seriesOn);
    m_frequencyField->setValue(int(m_frequency));
    m_countField->setValue(m_count);
    m_seriesSummary->setVisible(m_seriesOn);
    m_seriesSummary->setText(addTexts::seriesSummary(m_count, m_frequency));

    m_errorBox->setMessage(m_error);
    m_errorBox->setVisible(!m_error.isEmpty());
    m_save->setLoading(m_saving);
}

// The dropdown is rebuilt only when the choices change or it must appear or disappear, so an
// unchanged one is kept across renders. Its value is the kept hours when offered, else the last
// choice.
void AddAppointmentSheet::renderWindowChoices()
{
    const bool shown = m_inviteOn && !tooCloseToInvite();
    const QList<int> choices = shown ? windowChoices() : QList<int>();
    if (choices != m_shownWindows || (shown != (m_window != nullptr))) {
        delete m_window;
        m_window = nullptr;
        m_shownWindows = choices;
        if (shown) {
            QList<AppDropdownField::Entry> entries;
            for (const int hours : choices)
                entries.append({hours, addTexts::responseWindowEntry(hours)});
            AppDropdownField::Options window;
            window.label = addTexts::responseWindowLabel();
            window.entries = entries;
            window.onChanged = [this](const QVariant &v) {
                // An invalid value falls back to the default window hours.
                setResponseWindow(v.isValid() ? v.toInt() : shared::defaultResponseWindowHours);
            };
            m_window = new AppDropdownField(std::move(window), m_inviteBox);
            m_window->setObjectName(QStringLiteral("addResponseWindow"));
            m_windowSlot->addWidget(m_window);
        }
    }
    if (m_window && !choices.isEmpty())
        m_window->setValue(choices.contains(m_windowHours) ? m_windowHours : choices.last());
}

} // namespace brisq::app::appointment_sheet
