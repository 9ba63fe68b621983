#pragma once

class QWidget;

namespace brisq::app {

class DuruvavButton;

// The screens' "Revoir l'aide" / "Ver la ayuda de nuevo" icon button, which replays their own
// tour (connect its clicked() to CoachMarkTour::replay); the text is its tooltip and accessible
// name.
DuruvavButton *replayHelpButton(QWidget *parent);

} // namespace brisq::app
