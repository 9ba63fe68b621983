#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace brisq::ui {

class Layer;
class SnackBarQueue;

// Turns a widget (the window's content, or a section's pane) into an overlay area: layers
// opened through it cover the area, stacked in the order they were opened, and the area's
// own children stay below them. The outermost host also shows the snack bars, above every
// layer and scrim. Installed once by the application's root; screens reach it through a
// Presenter.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    static OverlayHost *install(QWidget *area);        // idempotent
    static OverlayHost *of(const QWidget *widget);     // nearest host at or above the widget
    static OverlayHost *rootOf(const QWidget *widget); // outermost host above the widget

    QWidget *area() const { return m_area; }
    QList<Layer *> layers() const; // bottom to top
    Layer *topLayer() const;

    // Takes ownership, shows the layer on top and moves the focus into it.
    void open(Layer *layer);
    SnackBarQueue *snackBars() const { return m_snackBars; }

    // Whether the keyboard focus is held by a dialog, a sheet, a popup or a drop-down (of any
    // host, or a native popup such as a combo box's list): shortcut handlers stay quiet then.
    static bool modalHoldsFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit OverlayHost(QWidget *area);
    void restack();
    void forget(Layer *layer);

    QWidget *m_area;
    QList<QPointer<Layer>> m_layers;
    SnackBarQueue *m_snackBars;
    bool m_restacking = false;
};

} // namespace brisq::ui
