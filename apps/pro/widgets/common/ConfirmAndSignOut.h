#pragma once

#include <QCoroTask>

class QWidget;

namespace brisq::app {

// The one sign-out road the user starts: asks "Déconnexion" / "Cerrar sesión" (cancelling or
// dismissing keeps the session), signs out as a voluntary sign-out, replaces the whole root
// navigation by "/login" and says "Vous avez été déconnecté" / "Sesión cerrada". A failure
// leaves the user where he was with the danger snack bar "Erreur lors de la déconnexion : …" /
// "Error al cerrar sesión: …". Never throws.
QCoro::Task<void> confirmAndSignOut(QWidget *context);

} // namespace brisq::app
