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

// Where the salon's clients of a period stand on their cards, and who is about to earn a reward.
struct Loyalty {
    QString proId;               // the salon owner's id
    shared::DateTimeRange range; // the period whose clients are counted
    bool showSettingsLink = false;
    int refreshTick = 0;
    // Whether both ask for the same figures (the settings link aside).
    bool sameFigures(const Loyalty &other) const
    {
        return proId == other.proId && range.start == other.range.start &&
               range.end == other.range.end && refreshTick == other.refreshTick;
    }
};

class LoyaltyBlock : public QWidget {
public:
    using QWidget::QWidget;

    // Loads again when the figures asked for changed (the settings link alone never does).
    virtual void setInputs(const Loyalty &inputs) = 0;
    virtual const Loyalty &inputs() const = 0;
    virtual int loadsStarted() const = 0;
    // A load was started whose figures (or failure) have not shown yet.
    virtual bool isLoading() const = 0;
};

} // namespace brisq::app::blocks
