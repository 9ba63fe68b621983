#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>

class QWidget;

namespace brisq::app {

// The sidebar's colours: a dusk gradient with light text in the light theme, the theme's own
// colours in the dark one.
struct DuruvavSidebarPalette {
    QColor base;
    bool hasGradient = false;
    QColor selectedFill;
    QColor line;
    QColor text;
    QColor muted;
    QColor faint;
    QColor accent;

    QColor hoverFill() const;
    QBrush background(const QRectF &rect) const;
    static DuruvavSidebarPalette of(const QWidget *widget = nullptr);
};

} // namespace brisq::app
