#pragma once

// The blocks a screen embeds from another folder, one small value per block and the little a
// screen uses of it. The composition root (apps/pro/main/Destinations) makes them, so no screen
// builds another folder's widget:
//
//   m_segments = navigation::embed(blocks::ClientSegments{ownerId, {}, range});
//
// Values and interfaces only: no screen header is included here.
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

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
    // The salon's owner reads it; a member is told the salon has no programme yet rather than
    // asked to switch one on.
    bool ownerReading = true;
    // Whether both ask for the same figures (the settings link and the reader aside).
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

// How many reviews a period brought, their mean and their spread over the stars, for the whole
// salon or one member; a tap opens the reviews page over the same period and member.
struct ReviewCard {
    QString proId;      // the salon owner's id
    QString employeeId; // empty: the whole salon
    shared::DateTimeRange range;
    int refreshTick = 0; // a change reloads
    bool operator==(const ReviewCard &other) const
    {
        return proId == other.proId && employeeId == other.employeeId &&
               range.start == other.range.start && range.end == other.range.end &&
               refreshTick == other.refreshTick;
    }
};

// A card the whole of which is one button (Tab focus, Space and Enter, the pointing hand).
class ReviewCardBlock : public KitButton {
public:
    using KitButton::KitButton;

    // Reads again when the inputs changed (an equal set does not reload).
    virtual void setInputs(const ReviewCard &inputs) = 0;
    virtual const ReviewCard &inputs() const = 0;
    // A read was started whose figures (or failure) have not shown yet.
    virtual bool isLoading() const = 0;
};

// The signed-in professional's services, grouped and reorderable, with their form and deletion.
struct ServicesListing {
    QVariantList services; // in list order
    QStringList groupOrder;
};
using ServicesLoader = std::function<QCoro::Task<ServicesListing>()>;
struct Services {
    // Where the list comes from; none: the signed-in professional's services and group order.
    ServicesLoader loader;
};

class ServicesBlock : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool isLoading() const = 0;
    // The last read failed: what was shown stays, with the failure and its retry.
    virtual bool loadFailed() const = 0;
    virtual const QVariantList &services() const = 0;
    // Opens the service form on the service (empty: a new one); a save reloads the list.
    virtual void openForm(const QVariantMap &service) = 0;
    // Reads the list again (the failure's retry).
    virtual void retryLoad() = 0;

Q_SIGNALS:
    // The list was drawn again (loaded, reordered, reloaded).
    void rendered();
};

} // namespace brisq::app::blocks
