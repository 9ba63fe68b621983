#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace brisq::app {

// Asks before something is deleted for good: the given title, "Cette action est irréversible."
// / "Esta acción es irreversible.", "Annuler" / "Cancelar" answering false and "Supprimer" /
// "Eliminar" (in the danger colour) answering true.
QCoro::Task<bool> confirmDeletion(QWidget *context, QString title);

} // namespace brisq::app
