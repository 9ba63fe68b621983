#pragma once

// The workspace's watch on the proofs of payment that wait for a decision while their
// appointment is close: the salon's "confirmed" appointments with a "submitted" proof starting
// between 24 hours ago and 24 hours ahead, kept to those the member may decide
// (urgentPrepaymentsOf). It reads them at once, again whenever its change channel is (re)joined,
// 400 ms after the last of a burst of changes to the salon's appointments, and every 10
// minutes. Reads are numbered: only the newest one started gives the list, so an older read
// that ends late never brings back what a newer one left out. urgentChanged() comes only when
// the list's ids (in order) differ from the last ones. A failed read is logged and changes
// nothing; the next change or tick tries again. Whoever owns the watch owns its channel and
// timers.
//
//   auto *watch = new UrgentPrepaymentWatch(role, workspace);
//   connect(watch, &UrgentPrepaymentWatch::urgentChanged, workspace, &Workspace::showUrgent);
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include <chrono>

namespace brisq::backend {
class RealtimeChannel;
class SupabaseClient;
} // namespace brisq::backend

namespace brisq::shared {

class UrgentPrepaymentWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPeriod{10 * 60 * 1000};
    static constexpr std::chrono::milliseconds kDebounce{400};

    // member: the signed-in professional (the owner id keys the salon). client: the backend
    // client to watch through; nullptr: the process's (SupabaseConfig).
    explicit UrgentPrepaymentWatch(RoleInfo member, QObject *parent = nullptr,
                                   backend::SupabaseClient *client = nullptr);

    // The proofs to decide now, earliest start first (legacy appointment maps).
    const QVariantList &urgent() const { return m_urgent; }

    // Reads the list again now (as the periodic tick does).
    void reload();
    // A proof decided here: it leaves the list at once, then the list is read again (a read
    // already running, begun before the decision, is overtaken).
    void forget(const QString &appointmentId);

Q_SIGNALS:
    void urgentChanged(const QVariantList &urgent);

private:
    QCoro::Task<void> load();

    backend::SupabaseClient *m_client;
    RoleInfo m_member;
    QVariantList m_urgent;
    quint64 m_reads = 0; // reads started; the newest one's result is the list
    QPointer<backend::RealtimeChannel> m_channel;
    QTimer m_period;
    QTimer m_debounce;
};

} // namespace brisq::shared
