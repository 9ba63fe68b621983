#pragma once

#include "shared_lib/catalogue/ServiceChecks.h"
#include "shared_lib/catalogue/ServiceDraft.h"

#include <QCoroTask>
#include <QMap>
#include <QStringList>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {
class AppDropdownField;
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavPill;
class DuruvavPrimaryButton;
class DuruvavSegmented;
class DuruvavSwitchRow;
class DuruvavTextField;
class FlowLayout;
class LoadErrorView;
class SheetError;
class SheetHeader;
class TimeTile;
} // namespace brisq::app

namespace brisq::app::services {

class StepperRow;

// Creates a service or edits one of the signed-in professional's services, on a copy written
// by "Enregistrer le service": identity, price and duration, buffer, questionnaire, weekdays
// with their own hours, promotion, sessions, quantity limit, group booking with per-hour
// places, and the deposit with its means of payment (switched on or off only by the owner or
// a collaborator). A save checks the visible fields and then the rules between them, says
// what stops it, writes the service (an edit keeps the service's owner) and closes the sheet
// after `onSaved`. Unsaved changes ask before the sheet is left. Tour "serviceForm".
class ServiceFormSheet : public QWidget {
    Q_OBJECT
public:
    // What the form reads besides the service; the defaults read the signed-in user's role
    // (owner or collaborator: true) and their services' group names. A read that fails is said
    // in its section with a retry: never "not allowed", never no group.
    struct Sources {
        std::function<QCoro::Task<bool>()> mayManageDeposits;
        std::function<QCoro::Task<QStringList>()> groupNames;

        // The defaults, reading through the client given (nullptr: the process's).
        static Sources readingThrough(backend::SupabaseClient *client);
    };

    // service: the legacy map of a stored service; empty for a new one.
    ServiceFormSheet(QVariantMap service, std::function<void()> onSaved, Sources sources = {},
                     QWidget *parent = nullptr);

    // Opens the form over the context's overlay area at 92 % of its height (60 % to 95 %).
    static ServiceFormSheet *open(QWidget *context, QVariantMap service,
                                  std::function<void()> onSaved, Sources sources = {});
    // Opens a service of the salon that is not the signed-in member's to change: the form
    // shows it under its name with the reason, its fields disabled, without a save.
    static ServiceFormSheet *openReadOnly(QWidget *context, QVariantMap service,
                                          Sources sources = {});

    const shared::ServiceDraft &draft() const { return m_draft; }
    bool isDirty() const { return m_draft != m_baseline; }
    bool isSaving() const { return m_saving; }
    bool mayManageDeposits() const { return m_mayManageDeposits; }
    bool roleKnown() const { return m_roleKnown; }
    bool isReadOnly() const { return m_readOnly; }
    bool roleFailed() const { return m_roleFailed; }
    bool groupsFailed() const { return m_groupsFailed; }
    QString errorText() const { return m_error; }
    const QStringList &groupSuggestions() const { return m_groups; }
    QString title() const;

    DuruvavTextField *field(shared::ServiceField field) const { return m_fields.value(field); }
    DuruvavTextField *descriptionField() const { return m_description; }
    DuruvavTextField *groupField() const { return m_group; }
    DuruvavTextField *phoneField() const { return m_phone; }
    DuruvavTextField *cardLinkField() const { return m_cardLink; }
    DuruvavTextField *deadlineField() const { return m_deadline; }
    DuruvavSegmented *priceTypeChoice() const { return m_priceType; }
    AppDropdownField *hoursField() const { return m_hoursField; }
    AppDropdownField *minutesField() const { return m_minutesField; }
    DuruvavSwitchRow *depositSwitch() const { return m_depositSwitch; }
    DuruvavSwitchRow *cardSwitch() const { return m_cardSwitch; }
    DuruvavSwitchRow *groupBookingSwitch() const { return m_groupSwitch; }
    DuruvavSwitchRow *restrictionSwitch() const { return m_restrictSwitch; }
    StepperRow *thresholdStepper() const { return m_groupThreshold; }
    StepperRow *placesStepper() const { return m_places; }
    DuruvavPrimaryButton *saveButton() const { return m_save; }
    CoachMarkTour *tour() const { return m_tour; }
    QList<QWidget *> sections() const { return m_sections; }
    // Scrolls the form so that the section starts at the top of the view.
    void scrollToSection(int index);

    // Changes the draft as the form's controls do (tests and the controls share this road)
    // and shows the result.
    void edit(const std::function<void(shared::ServiceDraft &)> &change);

    // The save button's action; finishes when the save has ended or was stopped.
    QCoro::Task<void> save();

private:
    // Building, once (ServiceFormSections.cpp and ServiceFormOptions.cpp).
    QWidget *buildIdentity();
    QWidget *buildPrice();
    QWidget *buildTexts();
    QWidget *buildQuestionnaire();
    QWidget *buildDuration();
    QWidget *buildWeekdays();
    QWidget *buildPromotion();
    QWidget *buildSessions();
    QWidget *buildQuantity();
    QWidget *buildGroupBooking();
    QWidget *buildDeposit();
    DuruvavTextField *textField(const QString &label, QString shared::ServiceDraft::*text,
                                QWidget *parent, int lines = 1);
    DuruvavTextField *checkedField(shared::ServiceField field, const QString &label,
                                   QString shared::ServiceDraft::*text, QWidget *parent);

    // Showing the draft (no text field is ever re-created).
    void render();
    void renderPrice();
    void renderQuestions();
    void renderWeekdays();
    void renderOverrides();
    void renderGroupPills();
    void renderDeposit();
    void showReadOnly(const QVariantMap &service);
    void setError(const QString &error);
    void showBannerError(const QString &error);

    QCoro::Task<void> loadRole();
    QCoro::Task<void> loadGroups();
    QCoro::Task<void> addQuestion();
    QCoro::Task<void> editQuestion(int index);
    QCoro::Task<void> pickDayTime(QString day, bool opening);
    QCoro::Task<void> pickPromotionEnd();
    QCoro::Task<void> addCapacityHour();
    QCoro::Task<bool> mayLeave();
    QList<CoachMarkStep> tourSteps();

    std::function<void()> m_onSaved;
    Sources m_sources;
    shared::ServiceDraft m_draft;
    shared::ServiceDraft m_baseline;
    bool m_saving = false;
    bool m_mayManageDeposits = false;
    bool m_roleKnown = false;
    bool m_readOnly = false;
    bool m_roleFailed = false;
    QString m_error;
    QStringList m_groups;
    bool m_groupsFailed = false;

    SheetHeader *m_header;
    SheetError *m_errorBand;
    QScrollArea *m_scroll;
    QWidget *m_body;
    QList<QWidget *> m_sections;
    QMap<shared::ServiceField, DuruvavTextField *> m_fields;

    DuruvavSegmented *m_priceType = nullptr;
    QWidget *m_rangeRow = nullptr;
    QLabel *m_fromNote = nullptr;
    QLabel *m_rangeNote = nullptr;
    DuruvavTextField *m_description = nullptr;
    DuruvavTextField *m_group = nullptr;
    QWidget *m_groupPills = nullptr;
    FlowLayout *m_groupPillFlow = nullptr;
    LoadErrorView *m_groupsError = nullptr;

    DuruvavSwitchRow *m_questionnaireSwitch = nullptr;
    QWidget *m_questionsBlock = nullptr;
    QVBoxLayout *m_questionRows = nullptr;

    AppDropdownField *m_hoursField = nullptr;
    AppDropdownField *m_minutesField = nullptr;
    DuruvavSwitchRow *m_bufferSwitch = nullptr;
    QWidget *m_bufferBlock = nullptr;
    AppDropdownField *m_bufferField = nullptr;
    QLabel *m_totalLine = nullptr;

    DuruvavSwitchRow *m_restrictSwitch = nullptr;
    QWidget *m_weekdayBlock = nullptr;
    QList<DuruvavPill *> m_dayChips;
    QLabel *m_noDayLine = nullptr;
    QVBoxLayout *m_dayCards = nullptr;

    DuruvavSwitchRow *m_promotionSwitch = nullptr;
    QWidget *m_promotionBlock = nullptr;
    TimeTile *m_promotionEnd = nullptr;

    DuruvavSwitchRow *m_sessionsSwitch = nullptr;
    StepperRow *m_sessions = nullptr;
    DuruvavSwitchRow *m_quantitySwitch = nullptr;
    QWidget *m_quantityBlock = nullptr;
    StepperRow *m_maxBookings = nullptr;
    DuruvavSwitchRow *m_lowStockSwitch = nullptr;
    StepperRow *m_quantityThreshold = nullptr;
    DuruvavSwitchRow *m_groupSwitch = nullptr;
    QWidget *m_groupBlock = nullptr;
    StepperRow *m_places = nullptr;
    StepperRow *m_groupThreshold = nullptr;
    QVBoxLayout *m_overrideRows = nullptr;

    QWidget *m_depositSection = nullptr;
    DuruvavSwitchRow *m_depositSwitch = nullptr;
    LoadErrorView *m_roleError = nullptr;
    QWidget *m_depositBlock = nullptr;
    QRadioButton *m_fixedDeposit = nullptr;
    QRadioButton *m_percentDeposit = nullptr;
    QWidget *m_percentBlock = nullptr;
    QLabel *m_percentLine = nullptr;
    QSlider *m_percentSlider = nullptr;
    DuruvavTextField *m_deadline = nullptr;
    AppDropdownField *m_unitField = nullptr;
    DuruvavSwitchRow *m_refundSwitch = nullptr;
    DuruvavTextField *m_phone = nullptr;
    DuruvavSwitchRow *m_cardSwitch = nullptr;
    DuruvavTextField *m_cardLink = nullptr;

    DuruvavPrimaryButton *m_save;
    CoachMarkTour *m_tour;
};

} // namespace brisq::app::services
