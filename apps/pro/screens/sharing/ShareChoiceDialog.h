#pragma once

#include "platform/plugins/ShareChoice.h"

#include <QWidget>

namespace brisq::app {

class DuruvavButton;

// The desktop share question in the kit's dialog, over the dimmed window: the title, what is
// shared, then "Fermer" as the secondary button, "Copier" and "Enregistrer…" as the main one.
// Its layer finishes with the ShareChoice (as an int) the pro picked.
class ShareChoiceDialog : public QWidget {
    Q_OBJECT
public:
    explicit ShareChoiceDialog(const platform::ShareChoiceRequest &request,
                               QWidget *parent = nullptr);

    // Registers this dialog as the way the platform's share sheet asks; it is shown over the
    // outermost overlay area of the focused (or active) window.
    static void install();

private:
    DuruvavButton *addButton(const QString &label, const char *name, platform::ShareChoice choice,
                             bool main);
};

} // namespace brisq::app
