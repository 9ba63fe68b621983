#pragma once

#include "shared_lib/services/StaffService.h"

#include <QCoroTask>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QRadioButton;
class QStackedLayout;
class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
}

namespace brisq::app::staff {

// Archiving a staff member: their upcoming appointments, and the choice of handing them all
// to one other active person of the salon (the owner included) or cancelling them all. The
// backend does the moves, the archiving and the clients' notices in one step; when the chosen
// person is busy at some of those times, nothing is written and the dialog lists them, so
// another choice can be made. The dialog answers true once the member is archived.
class ArchiveStaffDialog : public QWidget {
    Q_OBJECT
public:
    // Where the dialog's data comes from and goes to; the defaults use the staff service.
    struct Source {
        std::function<QCoro::Task<QVariantList>(QString memberId)> appointments;
        std::function<QCoro::Task<QVariantList>(QString salonId, QString excludedId)> people;
        std::function<QCoro::Task<shared::ArchiveOutcome>(QString memberId,
                                                          std::optional<QString> assignee)>
            archive;
    };
    enum class State { Loading, LoadFailed, Loaded };

    ArchiveStaffDialog(QString memberId, QString name, QString salonId, Source source = {},
                       QWidget *parent = nullptr);

    // Shows the dialog (not closed by a tap outside) and waits for its answer.
    static QCoro::Task<bool> run(QWidget *context, QString memberId, QString name,
                                 QString salonId, Source source = {});

    State state() const { return m_state; }
    const QVariantList &appointments() const { return m_appointments; }
    const QVariantList &people() const { return m_people; }
    std::optional<QString> assignee() const;
    bool cancelsAll() const { return m_cancelAll; }
    bool isBusy() const { return m_busy; }
    const QList<shared::ArchiveClash> &clashes() const { return m_clashes; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppDropdownField *peopleField() const { return m_peopleField; }

    void chooseCancelAll(bool cancelAll);
    void chooseAssignee(const QString &personId);
    QCoro::Task<void> load();
    QCoro::Task<void> confirm();

    // "3 RDV à venir" / "1 cita próxima", "3 citas próximas".
    static QString countText(int count);

private:
    void setState(State state);
    void renderContent();
    QWidget *buildChoices(QWidget *parent);
    void finish(bool archived);

    QString m_memberId;
    QString m_name;
    QString m_salonId;
    Source m_source;
    State m_state = State::Loading;
    QVariantList m_appointments;
    QVariantList m_people;
    QString m_selected;
    bool m_cancelAll = false;
    bool m_busy = false;
    QList<shared::ArchiveClash> m_clashes;
    QStackedLayout *m_pages;
    QWidget *m_content;
    QVBoxLayout *m_contentColumn;
    QWidget *m_buttons;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
    AppDropdownField *m_peopleField = nullptr;
    QRadioButton *m_reassignChoice = nullptr;
    QRadioButton *m_cancelChoice = nullptr;
};

} // namespace brisq::app::staff
