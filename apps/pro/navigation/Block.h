#pragma once

// The blocks a screen embeds from another folder, one small value per block and the little a
// screen uses of it. The composition root (apps/pro/main/Destinations) makes them, so no screen
// builds another folder's widget:
//
//   m_segments = navigation::embed(blocks::ClientSegments{ownerId, {}, range});
//
// Values and interfaces only: no screen header is included here.
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace brisq::app::blocks {

// The salon's clients in three tabs (best spenders of the period, regulars, clients to
// relaunch).
struct ClientSegments {
    QString proId;      // the salon owner's id
    QString employeeId; // empty: the whole salon
    shared::DateTimeRange range;
    int refreshTick = 0; // a change reloads
    int initialTab = 0;  // 0 best, 1 regulars, 2 at risk
};

class ClientSegmentsBlock : public QWidget {
public:
    using QWidget::QWidget;

    // New arguments: reloads when the owner, the staff member, the period's bounds or the
    // refresh counter changed (a change of the first tab alone does not).
    virtual void setArgs(ClientSegments args) = 0;
    virtual QCoro::Task<void> load() = 0;
    virtual const ClientSegments &args() const = 0;
    virtual int currentTab() const = 0;
    // A load was started whose lists (or failure) have not shown yet.
    virtual bool isLoading() const = 0;
};

} // namespace brisq::app::blocks
