#pragma once

// The appointment lists behind a period's figures: the confirmed appointments of a period
// (all, loyalty rewards, promotional discounts, deposit proofs to validate; still to come or
// past), and the lost ones (cancelled, no-shows) with what cancelled them. The reads are
// here, newest first; which rows a list keeps, the rows the overdue-deposit rule sets aside,
// the savings of a discount and the reason of a loss are pure functions below.
//
//   const PeriodBoundsText bounds{startIso, endIso};
//   QCoro::Task<PeriodSelection> reading =
//       PeriodListService::instance().confirmedFor(viewer, mode, bounds, employeeId);
//   const PeriodSelection kept = co_await std::move(reading);
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// A period's UTC bounds as texts: keep instants at or after `start` and strictly before `end`.
struct PeriodBoundsText {
    QString start;
    QString end;
};

// Whose appointments a list shows, from the opener's filter: none or empty, and "all", mean
// the whole salon (no value); "me" the viewer (their id, empty when nobody is signed in, which
// then matches nothing); any other value that staff member.
std::optional<QString> employeeIdOfFilter(const QString &filter, const QString &viewerId);

// The statuses the lists show.
enum class ListedStatus { Confirmed, Cancelled, NoShow };

// Which rows a period list keeps. The mode filters come first, in this order; the
// overdue-deposit rule only looks at what they kept, and only for a list of what is to come.
struct PeriodListMode {
    bool upcoming = false;
    bool loyaltyOnly = false;
    bool discountOnly = false;
    bool depositsToValidate = false;
};

struct OverdueRow {
    QVariantMap appointment;
    QString reason; // the cancellation reason of the overdue-deposit rule
};

struct PeriodSelection {
    QVariantList listed;     // in the order read
    QList<OverdueRow> overdue; // set aside: to be cancelled, not listed
};

PeriodSelection selectPeriodRows(const QVariantList &rows, const PeriodListMode &mode,
                                 const QDateTime &now);

class PeriodListService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit PeriodListService(backend::SupabaseClient *client = nullptr);

    static PeriodListService &instance();

    // The salon's appointments of the status within the bounds (of one staff member when
    // given), every column, newest first, without a row limit.
    QCoro::Task<QVariantList> appointments(QString ownerId, ListedStatus status,
                                           PeriodBoundsText bounds,
                                           std::optional<QString> employeeId) const;

    // The period's confirmed appointments of the viewer's salon (of one staff member when
    // given) as a list of `mode` keeps them. For a list of what is to come, the overdue
    // deposits it sets aside go through the overdue-deposit rule for the viewer
    // (OverdueDepositCancels): the list only shows what it keeps.
    QCoro::Task<PeriodSelection> confirmedFor(RoleInfo viewer, PeriodListMode mode,
                                              PeriodBoundsText bounds,
                                              std::optional<QString> employeeId) const;

    // The salon's staff names by id ("employee" and "collaborator" members and the owner),
    // "" for a member without one.
    QCoro::Task<QMap<QString, QString>> staffNames(QString ownerId) const;

private:
    backend::SupabaseClient *m_client;
};


// What a discounted appointment saved the client: the undiscounted price less the price when
// the undiscounted price is kept; else the price × pct ÷ (100 − pct) for a discount of pct
// between 0 and 100 (excluded); else 0. A 100 % discount without the undiscounted price
// cannot be traced back, and gives 0.
double savingsOf(const QVariantMap &appointment);

// The discount of an appointment in whole percent (0 when none).
int appointmentDiscountPercentOf(const QVariantMap &appointment);

// Why an appointment was lost, as the lost-appointments list tells it.
enum class LossReason { NoShow, CancelledByPro, DepositNotSubmitted, DepositRejected, CancelledByClient };

// A no-show row is a no-show; a cancelled one is read from its cancellation reason (any
// reason but the salon's and the deposit rule's, or none, is the client's).
LossReason lossReasonOf(const QVariantMap &appointment);

} // namespace brisq::shared
