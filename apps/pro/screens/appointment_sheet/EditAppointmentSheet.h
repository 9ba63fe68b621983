#pragma once

#include "shared_lib/booking/NewAppointmentRules.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
class AppLoader;
class DuruvavButton;
class DuruvavPrimaryButton;
class DuruvavTextField;
class LoadErrorView;
class SheetError;
class TimeTile;
} // namespace brisq::app

namespace brisq::app::appointment_sheet {

class SheetBox;

// Where the sheet's data comes from; the defaults use the services.
struct EditSheetSource {
    std::function<QCoro::Task<std::optional<shared::RoleInfo>>()> role;
    std::function<QCoro::Task<QList<shared::ServiceOffer>>(shared::RoleInfo)> services;
    std::function<QCoro::Task<QString>(QString)> privateNote; // of an appointment id
};

// Changes an existing appointment. For an appointment of a client with an account, changing its
// date, time or service sends the client a request to answer (the appointment waits for it,
// and the request can be withdrawn); anything else, and every change of a walk-in, is saved at
// once. The salon owner may change only the note on another member's appointment.
class EditAppointmentSheet : public QWidget {
    Q_OBJECT
public:
    explicit EditAppointmentSheet(QVariantMap appointment, EditSheetSource source = {},
                                  QWidget *parent = nullptr);

    // Shows the sheet over the context's overlay area; ends when it closes.
    static QCoro::Task<void> open(QWidget *context, QVariantMap appointment,
                                  EditSheetSource source = {});

    QSize sizeHint() const override;

    bool isReady() const { return m_ready; }
    bool isSaving() const { return m_saving; }
    bool requestSent() const { return m_requestSent; }
    bool isOwnAppointment() const { return m_own; }
    bool hasClientAccount() const { return m_clientAccount; }
    bool hasPendingRequest() const;
    bool hasLogisticsChange() const;
    QString errorMessage() const { return m_error; }
    QString notice() const;
    QDateTime newStart() const;

    DuruvavTextField *clientField() const { return m_client; }
    DuruvavTextField *noteField() const { return m_note; }
    DuruvavPrimaryButton *mainButton() const { return m_main; }
    DuruvavButton *secondButton() const { return m_second; }

    // What the user does, for the screen's own controls and for tests.
    void selectService(const QString &serviceId);
    void setDuration(int minutes);
    void setDate(QDate date);
    void setTime(QTime time);
    QCoro::Task<void> saveChanges();
    QCoro::Task<void> cancelPendingRequest();

private:
    QCoro::Task<void> load();
    void showLoadError(); // in place of the form, with its retry
    void retryLoad();
    void buildForm(QVBoxLayout *column);
    void render();
    QCoro::Task<void> chooseDate();
    QCoro::Task<void> chooseTime();
    shared::ServiceOffer chosenService() const;
    // A value of the appointment as text, by its column (the legacy key is read too).
    QString stored(QLatin1StringView column) const;
    QCoro::Task<bool> slotTaken();
    QCoro::Task<void> saveDirectly();
    QCoro::Task<void> sendChangeRequest();
    std::optional<QString> noteToWrite() const;
    void setSaving(bool saving);
    void showError(const QString &message);
    void closeSheet();

    QVariantMap m_appointment;
    EditSheetSource m_source;
    shared::RoleInfo m_role;
    QList<shared::ServiceOffer> m_services;
    QString m_serviceId; // empty: none of the loaded services matches
    QDateTime m_storedStart;
    QDate m_date;
    QTime m_time;
    int m_duration = 30;
    bool m_ready = false;
    bool m_own = false;
    bool m_clientAccount = false;
    bool m_noteLoaded = false;
    bool m_saving = false;
    bool m_requestSent = false;
    QString m_error;

    QScrollArea *m_form;
    AppLoader *m_loader = nullptr;
    LoadErrorView *m_loadError = nullptr;
    QWidget *m_footer; // the buttons, under the scrolled form
    QLabel *m_noticeText = nullptr;
    QLabel *m_noticeDetail = nullptr;
    SheetBox *m_noticeBox = nullptr;
    SheetError *m_errorBox = nullptr;
    DuruvavTextField *m_client = nullptr;
    QVBoxLayout *m_serviceSlot = nullptr;
    AppDropdownField *m_service = nullptr;
    DuruvavTextField *m_serviceName = nullptr;
    AppDropdownField *m_durationField = nullptr;
    DuruvavTextField *m_durationText = nullptr;
    TimeTile *m_dateTile = nullptr;
    TimeTile *m_timeTile = nullptr;
    DuruvavTextField *m_note = nullptr;
    QLabel *m_noteHelp = nullptr;
    DuruvavButton *m_second = nullptr;
    DuruvavPrimaryButton *m_main = nullptr;
};

} // namespace brisq::app::appointment_sheet
