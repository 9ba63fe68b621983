#pragma once

#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace brisq::shared {
class StaffRoster;
}

namespace brisq::app {
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavSkyFab;
} // namespace brisq::app

namespace brisq::app::staff {

class StaffLine;

// The salon owner's staff: the live list of the salon's employees and collaborators (inactive
// and archived ones too), the add button that opens the invitation sheet, and on each line the
// editing sheet and the archive dialog. Only the owner may use it: anyone else is told so and
// the screen closes itself. One screen, two presentations: the sidebar opens it in a sheet,
// the profile pushes it as a page (then it shows a back button). Tour "employeesManagement".
class StaffScreen : public QWidget {
    Q_OBJECT
public:
    // Where the screen's data comes from; the defaults use the services.
    struct Source {
        std::function<QCoro::Task<std::optional<shared::RoleInfo>>()> role;
        // Starts the live list of the salon; its signals fill the list. May give nullptr
        // (showMembers and showListFailure then fill it).
        std::function<shared::StaffRoster *(QString salonId, QObject *parent)> roster;
    };
    enum class State { LoadingRole, RoleFailed, NotOwner, Owner };
    enum class ListState { Waiting, Failed, Empty, Members };

    explicit StaffScreen(Source source = {}, QWidget *parent = nullptr);

    State state() const { return m_state; }
    ListState listState() const { return m_listState; }
    const QString &salonId() const { return m_salonId; }
    QList<StaffLine *> lines() const;
    DuruvavSkyFab *addButton() const { return m_add; }

    QCoro::Task<void> checkRole();
    void showMembers(const QVariantList &members);
    void showListFailure();

    void openInvitation();
    QCoro::Task<void> editMember(QVariantMap member);
    QCoro::Task<void> archiveMember(QString memberId, QString name);

    // In a sheet the owner's page asks for its whole list (the sheet caps the height and the
    // list scrolls), so a short list or the empty state shows whole above the add button.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void placeAddButton();

private:
    void setState(State state);
    void startList();
    void renderList();
    void close();
    QWidget *buildOwnerPage();
    QList<CoachMarkStep> tourSteps();

    Source m_source;
    State m_state = State::LoadingRole;
    ListState m_listState = ListState::Waiting;
    QString m_salonId;
    QVariantList m_members;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_roleError;
    QWidget *m_notOwner;
    QWidget *m_ownerPage;
    DuruvavButton *m_back = nullptr;
    QScrollArea *m_listScroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    DuruvavSkyFab *m_add = nullptr;
    QPointer<shared::StaffRoster> m_roster;
    CoachMarkTour *m_tour;
};

} // namespace brisq::app::staff
