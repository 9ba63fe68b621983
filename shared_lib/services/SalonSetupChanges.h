#pragma once

// Tells the screens open in this process that the salon's set-up changed: its staff, its
// services, or someone's unavailability rules. The services that write them say so once the
// write succeeded; a screen that shows them (the agenda's chips, legend and closed days)
// reads them again.
//
//   connect(&SalonSetupChanges::instance(), &SalonSetupChanges::servicesChanged, this,
//           [this] { reloadServices(); });
//   // in a writing coroutine, first:
//   const SetupChangeNotice notice(&SalonSetupChanges::servicesChanged);
#include <QObject>

namespace brisq::shared {

class SalonSetupChanges : public QObject {
    Q_OBJECT
public:
    static SalonSetupChanges &instance();

Q_SIGNALS:
    void staffChanged();
    void servicesChanged();
    void unavailabilityChanged();

private:
    SalonSetupChanges() = default;
};

// Says a change when it leaves its scope. At the top of a write it tells whatever the outcome:
// a write that failed half-way may have changed something, and a screen reading again is cheap.
class SetupChangeNotice {
public:
    using Change = void (SalonSetupChanges::*)();
    explicit SetupChangeNotice(Change change)
        : m_change(change)
    {
    }
    ~SetupChangeNotice() { Q_EMIT(SalonSetupChanges::instance().*m_change)(); }
    Q_DISABLE_COPY_MOVE(SetupChangeNotice)

private:
    Change m_change;
};

} // namespace brisq::shared
