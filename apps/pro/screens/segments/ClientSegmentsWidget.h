#pragma once

// The salon's clients in three tabs (best spenders of the period, regulars with their rhythm,
// clients to relaunch), embedded by the dashboards and the body of ClientSegmentsScreen. It
// loads when first shown and again whenever its owner, staff member, period or refresh counter
// changes (setArgs), never on its own; of two overlapping loads the last started decides. The
// return-offer switch and the sends are the salon's: the settings are read under the owner's
// id, so a staff member sees the salon's switch.
#include "apps/pro/navigation/Block.h"
#include "shared_lib/clients/ClientSegments.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace brisq::app {

class DuruvavTabs;
class LoadErrorView;

namespace segments {

using ClientSegmentsArgs = blocks::ClientSegments;

class ClientSegmentsWidget : public blocks::ClientSegmentsBlock {
    Q_OBJECT
public:
    explicit ClientSegmentsWidget(ClientSegmentsArgs args, QWidget *parent = nullptr);

    // New arguments: reloads when the owner, the staff member, the period's bounds or the
    // refresh counter changed (a change of the first tab alone does not).
    void setArgs(ClientSegmentsArgs args) override;

    QCoro::Task<void> load() override;
    // Shows lists read elsewhere (the gallery), as a load would. mayTurnOn: the viewer may turn
    // the return offers on (the owner), so the at-risk tab offers it while they are off.
    void present(const shared::ClientSegments &segments, bool reactivationOn,
                 bool mayTurnOn = false);
    void presentFailure();

    // Sends the return offer to the at-risk client and words the answer.
    QCoro::Task<void> relance(QString clientId);
    // Pushes the settings page; reloads when it saved.
    QCoro::Task<void> openSettings();

    const ClientSegmentsArgs &args() const override { return m_args; }
    int currentTab() const override { return m_tab; }
    void selectTab(int tab);
    DuruvavTabs *tabs() const { return m_tabs; }
    bool failed() const { return m_failed; }
    // A load was started whose lists (or failure) have not shown yet.
    bool isLoading() const override { return m_shownGeneration != m_generation; }
    bool reactivationOn() const { return m_reactivationOn; }
    const std::optional<shared::ClientSegments> &segments() const { return m_segments; }
    // The state shown for the client: the one known here since a send, else the row's.
    shared::RelanceState stateOf(const shared::SegmentClient &row) const;

Q_SIGNALS:
    void loaded(); // after each load that ended (lists or failure)

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void renderTab(int tab);
    // What a tab's list shows: the loader, its empty text or its rows.
    QWidget *tabContent(int tab);
    void renderTitles();
    QWidget *rowWidget(int tab, int index, const shared::SegmentClient &row);
    QString lineOf(int tab, const shared::SegmentClient &row) const;
    QWidget *relanceControl(const shared::SegmentClient &row);
    QWidget *enableBanner();

    ClientSegmentsArgs m_args;
    bool m_started = false;
    quint64 m_generation = 0;
    quint64 m_shownGeneration = 0; // the load whose answer shows
    int m_tab = 0;
    std::optional<shared::ClientSegments> m_segments; // none: not loaded
    bool m_failed = false;
    bool m_reactivationOn = false;
    bool m_mayTurnOn = false;
    QHash<QString, shared::RelanceState> m_localStates;
    QString m_sending;

    DuruvavTabs *m_tabs;
    QStackedWidget *m_body;
    LoadErrorView *m_error;
    QStackedWidget *m_pages;
    QList<QScrollArea *> m_lists;
};

} // namespace segments
} // namespace brisq::app
