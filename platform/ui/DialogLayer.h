#pragma once

#include "platform/ui/Layer.h"

namespace brisq::ui {

struct DialogOptions {
    bool dismissible = true; // the scrim and Escape close the dialog
    int minWidth = 280;
    int maxWidth = 560;
};

// A dialog centred in the overlay area, on the surface colour with a thin border, as large as
// its content within the area's insets.
class DialogLayer : public Layer {
    Q_OBJECT
public:
    DialogLayer(QWidget *content, const DialogOptions &options, QWidget *area);

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    DialogOptions m_options;
};

} // namespace brisq::ui
