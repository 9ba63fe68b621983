#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {

// The owner-only doors of the application: staff management and the like open only for the
// salon's owner; anyone else (an employee, an account without a role, or when the role cannot
// be read) gets the orange snack bar "Accès réservé au propriétaire de l'organisation" /
// "Acceso reservado al propietario del negocio" for 4 seconds. The guards never throw.
class NavigationGuard {
public:
    // Reads the signed-in user's role: the "role" of their `professionals` row ("employee"
    // when it has none), nothing when nobody is signed in or there is no row. Throws when the
    // read fails.
    using RoleReader = std::function<QCoro::Task<std::optional<QString>>()>;

    // The role read in force: the one set, else ProfessionalService's role lookup through the
    // application's client.
    static void setRoleReader(RoleReader reader);
    static QCoro::Task<std::optional<QString>> readRoleWith(backend::SupabaseClient &client);

    static QCoro::Task<bool> checkIsOwner();
    // For the owner runs the action; otherwise the snack bar. Nothing once context is gone.
    static QCoro::Task<void> checkOwnerAccessThen(QWidget *context, std::function<void()> action);
    // For the owner pushes the page that makeScreen builds on the context's navigator.
    static QCoro::Task<void> checkOwnerAccess(QWidget *context,
                                              std::function<QWidget *()> makeScreen);

    static QString ownerOnlyMessage();
    static void showOwnerOnly(const QWidget *context);
};

} // namespace brisq::app
