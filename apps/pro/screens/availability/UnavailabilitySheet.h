#pragma once

#include "shared_lib/availability/UnavailabilityRules.h"
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/services/UnavailabilityService.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace brisq::app {
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavPill;
class DuruvavTabs;
class SheetHeader;
} // namespace brisq::app

namespace brisq::app::availability {

// When bookings are impossible beyond the opening hours: punctual periods and recurring
// rules. The salon owner chooses whose planning (theirs, the whole salon, an employee's);
// anyone else edits their own. A salon whole-day rule closes its weekdays in the opening
// hours and deleting one reopens those no other rule closes. A failed write is shown and both
// lists are read again. Tour "unavailability".
class UnavailabilitySheet : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        shared::RoleInfo role;
        QVariantList employees; // maps with "id" and "fullName" (owners only)
    };
    // Where the sheet's data comes from and goes to; the defaults use the services.
    struct Source {
        std::function<QCoro::Task<Setup>()> setup;
        std::function<QCoro::Task<QVariantList>(shared::RoleInfo, shared::UnavailabilityTarget,
                                                shared::RuleKind)>
            rules;
    };
    enum class Tab { Punctual = 0, Recurring = 1 };

    explicit UnavailabilitySheet(Source source = {}, QWidget *parent = nullptr);

    // Opens the sheet over the context's overlay area at 75 % of its height (40 % to 95 %).
    static UnavailabilitySheet *open(QWidget *context, Source source = {});

    bool isReady() const { return m_ready; }
    bool isLoading() const { return m_punctual.loading || m_recurring.loading; }
    const shared::UnavailabilityTarget &target() const { return m_target; }
    const QVariantList &punctualRules() const { return m_punctual.rows; }
    const QVariantList &recurringRules() const { return m_recurring.rows; }
    QList<DuruvavPill *> targetChips() const { return m_chips; }
    QString targetLabel() const;

    void selectTab(Tab tab);
    void selectTarget(shared::UnavailabilityTarget target);
    QCoro::Task<void> init();
    QCoro::Task<void> blockWeekends();
    QCoro::Task<void> blockMondays();
    void showCustomRecurring();
    void showAddPunctual();
    QCoro::Task<void> deleteRule(QVariantMap rule);

private:
    struct RuleList {
        QVariantList rows;
        bool loading = true;
        bool failed = false;
        quint64 generation = 0; // of the latest read; an older read's answer is dropped
    };

    QCoro::Task<void> load(shared::RuleKind kind);
    void reloadBoth();
    QCoro::Task<bool> addRule(shared::RuleDraft draft, shared::RuleSource source);
    // addRule for a dialog that may outlive the sheet.
    static QCoro::Task<bool> addRuleFrom(QPointer<UnavailabilitySheet> sheet,
                                         shared::RuleDraft draft, shared::RuleSource source);
    void reportWriteFailure(const std::exception_ptr &failure);
    void render();
    void renderTargets();
    QWidget *buildPunctualTab();
    QWidget *buildRecurringTab();
    QWidget *buildListState(const RuleList &list, shared::RuleKind kind);
    QList<CoachMarkStep> tourSteps();

    Source m_source;
    shared::RoleInfo m_role;
    QVariantList m_employees;
    bool m_ready = false;
    bool m_setupFailed = false;
    shared::UnavailabilityTarget m_target = shared::UnavailabilityTarget::myPlanning();
    RuleList m_punctual;
    RuleList m_recurring;
    Tab m_tab = Tab::Punctual;
    SheetHeader *m_header;
    QWidget *m_targets;
    QLabel *m_targetCaption;
    QList<DuruvavPill *> m_chips;
    DuruvavTabs *m_tabs;
    QScrollArea *m_scroll;
    QWidget *m_addPeriod = nullptr;
    QWidget *m_shortcuts = nullptr;
    CoachMarkTour *m_tour;
};

} // namespace brisq::app::availability
