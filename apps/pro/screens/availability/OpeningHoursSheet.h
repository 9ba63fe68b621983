#pragma once

#include "shared_lib/availability/WeekEditing.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace brisq::app {
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavPrimaryButton;
class SheetError;
class SheetHeader;
} // namespace brisq::app

namespace brisq::app::availability {

class OpeningHoursDayPanel;

// The salon's weekly opening hours, edited on a copy and written on "Enregistrer les
// horaires": each weekday open or closed, its hours and breaks. A save checks the week first
// (days Monday to Sunday), writes the hours, brings the salon's closures in line and closes
// the sheet. Nothing can be saved before the week has loaded, and a staff member, whose hours
// nobody reads, is told the hours are the owner's. Unsaved changes ask before the sheet is
// left. Tour "openingHours".
class OpeningHoursSheet : public QWidget {
    Q_OBJECT
public:
    struct Loaded {
        shared::RoleInfo role; // an empty user id: nobody signed in
        shared::Week week;
    };
    // Where the sheet's data comes from; the default reads the role and the week.
    using Loader = std::function<QCoro::Task<Loaded>()>;

    explicit OpeningHoursSheet(Loader loader = {}, QWidget *parent = nullptr);

    // Opens the sheet over the context's overlay area at 90 % of its height (50 % to 95 %).
    static OpeningHoursSheet *open(QWidget *context, Loader loader = {});

    bool isBusy() const { return m_busy; }
    bool isLoaded() const { return m_loaded; }
    bool isDirty() const;
    QString errorText() const { return m_error; }
    const shared::Week &week() const { return m_week; }
    OpeningHoursDayPanel *dayPanel(int index) const { return m_panels.value(index); }
    DuruvavPrimaryButton *saveButton() const { return m_save; }
    CoachMarkTour *tour() const { return m_tour; }

    // Expands or collapses a day's panel (a tap on its header flips it).
    void setExpanded(int index, bool expanded);

    // The save button's action; finishes when the save has ended (or was refused).
    QCoro::Task<void> saveHours();
    // Loads (again).
    QCoro::Task<void> loadOpeningHours();

private:
    void buildEditor();
    void render();
    void renderDay(int index);
    void setDay(int index, const shared::DayOpening &day);
    void showOpeningFault();
    void setError(const QString &error);
    void setBusy(bool busy);
    QCoro::Task<void> pickTime(int index, bool opening);
    QCoro::Task<void> pickBreakTime(int index, int breakIndex, bool start);
    void addBreak(int index);
    void removeBreak(int index, int breakIndex);
    void applyToOpenDays(int index);
    QCoro::Task<bool> mayLeave();
    QList<CoachMarkStep> tourSteps();

    Loader m_loader;
    shared::RoleInfo m_role;
    shared::Week m_week;
    bool m_loaded = false;
    bool m_busy = true;
    QString m_error;
    bool m_openingFaultShown = false; // the error text is a day's fault told before the save
    QString m_snapshot;
    QSet<int> m_expanded;
    SheetHeader *m_header;
    SheetError *m_errorBand;
    QScrollArea *m_scroll;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QList<OpeningHoursDayPanel *> m_panels;
    DuruvavPrimaryButton *m_save;
    CoachMarkTour *m_tour;
};

} // namespace brisq::app::availability
