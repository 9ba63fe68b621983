#pragma once

// The professionals' rows as the application reads them: the signed-in professional's own row
// (the account the sign-in road checks, the names the introduction greets with, the role and
// salon), and the salon's staff with their private contact fields (which only the salon's
// owner, or the person themself, may read). Every read of `professionals` by a screen goes
// through here.
//
//   const std::optional<ProAccount> account = co_await ProfessionalService::instance()
//                                                 .getAccount(userId);
//   const std::optional<RoleInfo> role = co_await fetchRole();
//   const QVariantList staff = co_await ProfessionalService::instance().getEmployees(ownerId);
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class MarketProvider;

// What the sign-in road needs of a professional's own row.
struct ProAccount {
    QString id;
    // "ci" or "cr"; empty when the row holds no market or one this program does not know, so
    // an unknown id is never taken for the account's market.
    QString market;
};

// The names the introduction greets the professional with; empty when the row has none.
struct ProNames {
    QString firstName;
    QString businessName;
};

// The signed-in user's own row as the profile editor reads it.
struct OwnProfileRow {
    QVariantMap row;                  // legacy map of every column, private fields filled in
    bool privateFieldsLoaded = false; // false: the private record could not be read
    QString salonName;                // a staff member's salon's business name ("" otherwise)
};

// What the workspace's first-run tour needs of the signed-in professional's row.
struct OnboardingState {
    bool completed = false; // onboarding_completed is true
    QString firstName;      // "" when the row has none
    QString role;           // "employee" when the row has none (professionalRoleOf)
    bool isOwner() const;
};

class ProfessionalService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ProfessionalService(backend::SupabaseClient *client = nullptr);

    // The application's one instance, on the process's client.
    static ProfessionalService &instance();

    // The `professionals` row of the user (id, market); none without one (or without an id).
    // A failed read reaches the caller (no retry here).
    QCoro::Task<std::optional<ProAccount>> getAccount(QString userId) const;

    // The signed-in user's first name and business name; none when nobody is signed in or the
    // row is missing. A failed read reaches the caller.
    QCoro::Task<std::optional<ProNames>> getCurrentNames() const;

    // The role of the signed-in user's `professionals` row; none when nobody is signed in or
    // the row is missing. A failed read reaches the caller (no retry here).
    QCoro::Task<std::optional<RoleInfo>> getCurrentRoleInfo() const;

    // Whether the signed-in user finished the first-run tour, their first name and role; none
    // when nobody is signed in or the row is missing. A failed read reaches the caller.
    QCoro::Task<std::optional<OnboardingState>> getOnboardingState() const;

    // Marks the signed-in user's row as having finished the first-run tour; nothing without a
    // signed-in user. A failed write reaches the caller.
    QCoro::Task<void> markOnboardingCompleted() const;

    // The signed-in user's role and full name; none when nobody is signed in. A missing row is
    // no failure: the user reads as an employee of their own salon (owner id = user id). A
    // failed read reaches the caller (no retry here).
    QCoro::Task<std::optional<ProMember>> getCurrentMember() const;

    // The order the signed-in professional chose for the groups of their services list
    // (`service_group_order`); empty when nobody is signed in or none was chosen. A failed
    // read reaches the caller.
    QCoro::Task<QStringList> getServiceGroupOrder() const;

    // Stores that order on the signed-in user's row; a failed or refused write reaches the
    // caller.
    QCoro::Task<void> setServiceGroupOrder(QStringList groupOrder) const;

    // One column of the signed-in user's row as stored; invalid without a row. A failed read
    // reaches the caller.
    QCoro::Task<QVariant> getOwnColumn(QString column) const;

    // The links of the signed-in user's gallery (`gallery_images`), in order; empty when
    // nobody is signed in or none are stored. A failed read reaches the caller.
    QCoro::Task<QStringList> getGalleryImages() const;

    // The signed-in user's whole row with its private fields, and for a staff member with a
    // salon the salon's business name. Fails with ProfileMissingError without a row; a failed
    // private-field read is logged and leaves privateFieldsLoaded false; other failures reach
    // the caller.
    QCoro::Task<OwnProfileRow> getOwnProfile() const;

    // Writes the columns on the signed-in user's row; ProfileNotWritableError when no row was
    // written. A refused or failed write reaches the caller.
    QCoro::Task<void> updateOwnRow(QVariantMap columns) const;

    // The salon's active employees and collaborators (legacy row maps, the owner not among
    // them), private fields filled in. A failed staff read reaches the caller; failed private
    // fields are only logged and leave the rows without them.
    QCoro::Task<QVariantList> getEmployees(QString ownerId) const;

    // Whom the viewer sees serving in the salon beside themself (legacy row maps): the owner's
    // staff (getEmployees) for the owner; for a member, the salon's owner first, then the
    // staff but the member. A failed read reaches the caller.
    QCoro::Task<QVariantList> getSalonProviders(RoleInfo viewer) const;

    // The rows with "email", "cedula", "personal_phone" and "personalPhone" set from the
    // private record of each row's id ("" for a value the record lacks); rows without a
    // record, and every row when the read fails (logged), come back as they were. Never fails.
    QCoro::Task<QVariantList> attachPrivateFields(QVariantList rows) const;

private:
    backend::SupabaseClient *m_client;
};

// getCurrentRoleInfo, tried again on network trouble (three attempts, 600 ms then 1,200 ms
// apart); the last failure reaches the caller.
QCoro::Task<std::optional<RoleInfo>> fetchRole(backend::SupabaseClient *client = nullptr);

// fetchRole for the callers to whom a failed lookup means "no role": the failure is logged
// under `label` and reads as none. fetchRole itself keeps passing failures on.
QCoro::Task<std::optional<RoleInfo>> fetchRoleOrNone(QString label,
                                                     backend::SupabaseClient *client = nullptr);

// getCurrentMember, tried again on network trouble like fetchRole.
QCoro::Task<std::optional<ProMember>> fetchMember(backend::SupabaseClient *client = nullptr);

// Makes the account's market the holder's confirmed market. False, with nothing done, without
// a holder or when the account has no market.
QCoro::Task<bool> adoptAccountMarket(MarketProvider *holder, ProAccount account);

} // namespace brisq::shared
