#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace brisq::app {

// The question's own words, for an editor whose texts differ from the common ones.
struct DiscardTexts {
    QString title;
    QString question;
    QString leave;
};

// Asks whether to leave an editor with unsaved changes: "Rester" / "Quedarme" answers false,
// "Quitter sans enregistrer" / "Salir sin guardar" (in the danger colour) true; dismissing the
// dialog (outside tap, Escape) counts as false. `texts` replaces the title, the question and
// the leave button's label.
QCoro::Task<bool> confirmDiscardChanges(QWidget *context,
                                        std::optional<DiscardTexts> texts = std::nullopt);

} // namespace brisq::app
