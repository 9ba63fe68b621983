#pragma once

#include "shared_lib/booking/NewAppointmentRules.h"
#include "shared_lib/services/ClientSearchService.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDateTime>
#include <QTime>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
class AppLoader;
class EmptyState;
class LoadErrorView;
class DuruvavPrimaryButton;
class DuruvavSwitchRow;
class DuruvavTextField;
class SheetError;
class TimeTile;
} // namespace brisq::app

namespace brisq::app::appointment_sheet {

class ClientResults;
class SheetBox;

// Who books, and the services they may book.
struct AddSheetSetup {
    shared::RoleInfo role; // ownerId empty when the member has no role row
    QList<shared::ServiceOffer> services;
};

// Where the sheet's data comes from; the defaults use the services.
struct AddSheetSource {
    // The default reads the role (readRole), then the services that role may book; a role that
    // cannot be read fails the set-up.
    std::function<QCoro::Task<AddSheetSetup>()> setup;
    std::function<QCoro::Task<QList<shared::FoundClient>>(QString)> searchClients;
    // The linked client's earlier confirmed appointments of a service (owner, service, client).
    std::function<QCoro::Task<QVariantList>(QString, QString, QString)> earlierSessions;
    // The signed-in member's role, for the default set-up; empty: fetchRole.
    using RoleReader = std::function<QCoro::Task<std::optional<shared::RoleInfo>>()>;
    RoleReader readRole;
};

// The sheet with which a member books an appointment by hand on a given day: a client found by
// search (from 3 characters, by name or full phone number) or typed freely, a service, a time,
// notes, optionally an invitation the client answers within a window, optionally a weekly,
// biweekly or monthly series. Saving checks, in order, the form, the service's quota, the
// person's confirmed bookings of every occurrence and a start in the past, then writes through
// the booking service; the sheet closes with a snack bar, or shows why it did not save.
class AddAppointmentSheet : public QWidget {
    Q_OBJECT
public:
    // An invalid `day` books the salon's today (Ctrl+N, or before the opener knows its day).
    explicit AddAppointmentSheet(QDateTime day, AddSheetSource source = {},
                                 QWidget *parent = nullptr);

    // Shows the sheet over the context's overlay area; ends when it closes.
    static QCoro::Task<void> open(QWidget *context, QDateTime day, AddSheetSource source = {});

    // As tall as the whole form and the footer at the sheet's width (an error shown wraps), so
    // the sheet grows with them up to its largest height.
    QSize sizeHint() const override;

    bool isLoading() const { return m_loading; }
    // The role or the services could not be read: the failure shows with its retry in place of
    // the form.
    bool loadFailed() const { return m_loadFailed; }
    // Read, but the member has no service to book with: what to do shows in place of the form.
    bool noService() const { return !m_loading && !m_loadFailed && m_services.isEmpty(); }
    bool isSearching() const { return m_searching; }
    bool isSaving() const { return m_saving; }
    const QList<shared::FoundClient> &results() const { return m_results; }
    bool resultsShown() const;
    QString linkedClientId() const { return m_linkedClientId; }
    const std::optional<shared::SessionInfo> &sessionInfo() const { return m_session; }
    bool isComputingSession() const { return m_computingSession; }
    QString errorMessage() const { return m_error; }
    QList<int> windowChoices() const;
    int responseWindow() const { return m_windowHours; }
    bool tooCloseToInvite() const;
    std::optional<QDateTime> proposalDeadline() const;
    const QList<shared::ServiceOffer> &services() const { return m_services; }
    QString selectedServiceId() const { return m_serviceId; }

    DuruvavTextField *clientField() const { return m_client; }
    ClientResults *resultList() const { return m_resultList; }
    QLabel *clientLine() const { return m_clientLine; }
    AppDropdownField *serviceField() const { return m_service; }
    TimeTile *timeTile() const { return m_timeTile; }
    DuruvavTextField *notesField() const { return m_notes; }
    QWidget *invitationBox() const;
    DuruvavSwitchRow *inviteSwitch() const { return m_invite; }
    DuruvavSwitchRow *seriesSwitch() const { return m_series; }
    QLabel *seriesSummary() const { return m_seriesSummary; }
    DuruvavPrimaryButton *saveButton() const { return m_save; }

    // What the user does, for the screen's own controls and for tests.
    void selectClient(const shared::FoundClient &client);
    void selectService(const QString &serviceId);
    void setTime(QTime time);
    void setInvitation(bool on);
    void setResponseWindow(int hours);
    void setSeries(bool on, shared::SeriesFrequency frequency, int count);
    QCoro::Task<void> saveAppointment();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    void retryLoad();
    void buildForm(QVBoxLayout *column);
    QWidget *buildFooter();
    void render();
    void renderWindowChoices();
    void onClientTextChanged(const QString &text);
    QCoro::Task<void> search(QString text);
    void onServiceOrClientChanged();
    QCoro::Task<void> computeSession(shared::ServiceOffer service);
    QCoro::Task<void> chooseTime();
    std::optional<shared::ServiceOffer> selectedService() const;
    std::optional<QDateTime> start() const;
    void showError(const QString &message);
    void clearError();
    // The save's steps after the form was checked (busy until it ends).
    QCoro::Task<void> saveChecked();
    QCoro::Task<bool> slotsFree(shared::ServiceOffer service, QList<QDateTime> starts);
    QCoro::Task<void> write(shared::ServiceOffer service, QList<QDateTime> starts);
    void finishSaved(int occurrences);

    QDateTime m_day;
    AddSheetSource m_source;
    shared::RoleInfo m_role;
    QList<shared::ServiceOffer> m_services;
    QString m_serviceId;
    std::optional<QTime> m_time;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;
    QString m_error;
    QString m_linkedClientId;
    QList<shared::FoundClient> m_results;
    bool m_resultsVisible = false;
    bool m_searching = false;
    QString m_searchFailure; // the last search's failure, said under the client field
    // Each search, and each text too short to search, takes the next number; an answer whose
    // number is not the last one is dropped, so an earlier search never shows over a later one.
    int m_searchGeneration = 0;
    std::optional<shared::SessionInfo> m_session;
    bool m_computingSession = false;
    int m_sessionGeneration = 0;
    bool m_seriesOn = false;
    bool m_inviteOn = true;
    int m_windowHours = shared::defaultResponseWindowHours;
    shared::SeriesFrequency m_frequency = shared::SeriesFrequency::Weekly;
    int m_count = shared::defaultSeriesCount;
    QList<int> m_shownWindows;

    // The loader, the form and the footer in a column, the sheet's only child rather than its
    // layout: the column's height for a width (asked once an error wraps) counts the scrolled
    // form as nothing, and the sheet must be as tall as its size hint says.
    QWidget *m_body;
    AppLoader *m_loader;
    LoadErrorView *m_loadError;
    EmptyState *m_noService;
    QScrollArea *m_form;
    QWidget *m_footer = nullptr; // the error and the save, out of the scrolled form
    DuruvavTextField *m_client = nullptr;
    QLabel *m_clientLine = nullptr;
    ClientResults *m_resultList = nullptr;
    AppDropdownField *m_service = nullptr;
    QProgressBar *m_sessionProgress = nullptr;
    SheetBox *m_sessionBox = nullptr;
    QLabel *m_sessionText = nullptr;
    TimeTile *m_timeTile = nullptr;
    DuruvavTextField *m_notes = nullptr;
    SheetBox *m_inviteBox = nullptr;
    DuruvavSwitchRow *m_invite = nullptr;
    QLabel *m_inviteLine = nullptr;
    QVBoxLayout *m_windowSlot = nullptr;
    AppDropdownField *m_window = nullptr;
    DuruvavSwitchRow *m_series = nullptr;
    QWidget *m_seriesFields = nullptr;
    AppDropdownField *m_frequencyField = nullptr;
    AppDropdownField *m_countField = nullptr;
    QLabel *m_seriesSummary = nullptr;
    SheetError *m_errorBox = nullptr;
    DuruvavPrimaryButton *m_save = nullptr;
};

} // namespace brisq::app::appointment_sheet
