#pragma once

#include <QCoroTask>

class QWidget;

namespace brisq::app {

// Asks whether to leave an editor with unsaved changes: "Rester" / "Quedarme" answers false,
// "Quitter sans enregistrer" / "Salir sin guardar" (in the danger colour) true; dismissing the
// dialog (outside tap, Escape) counts as false.
QCoro::Task<bool> confirmDiscardChanges(QWidget *context);

} // namespace brisq::app
