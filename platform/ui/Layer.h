#pragma once

#include "platform/ui/LayerPanel.h"
#include "platform/ui/ResultSlot.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QVBoxLayout;

namespace brisq::ui {

class OverlayHost;

// Spotlight: a guided tour's dimmed screen with a card; it holds the focus like a dialog.
enum class LayerKind { Sheet, Dialog, Popup, Dropdown, Panel, Spotlight };

// One layer inside the window: a scrim over the whole overlay area and a panel holding the
// content. The user closes it with the scrim, Escape (and, for sheets, a drag) when it is
// dismissible and its content's leave guard agrees; code closes it with finish(result), which
// resolves the task of whoever opened it. Focus stays inside the top layer while it is open
// and goes back where it was when it closes.
class Layer : public QWidget {
    Q_OBJECT
public:
    ~Layer() override;

    LayerKind kind() const { return m_kind; }
    QWidget *content() const { return m_content; }
    LayerPanel *panel() const { return m_panel; }
    bool isDismissible() const { return m_dismissible; }
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isFinished() const { return m_result.isCompleted(); }
    ResultSlot resultSlot() const { return m_result; }

    // Closes the layer with a result, without asking the leave guard.
    void finish(const QVariant &result = {});
    // What the scrim and Escape do: nothing unless dismissible, then the leave guard decides.
    void requestDismiss();
    // Same, for gestures that close regardless of the dismissible flag (a drag).
    void requestClose();

    // The layer holding the widget (its content or anything inside), or nullptr.
    static Layer *of(const QWidget *widget);

    void relayout();

Q_SIGNALS:
    void finished(const QVariant &result);

protected:
    Layer(LayerKind kind, QWidget *content, QWidget *area);

    virtual QRect panelGeometry(const QRect &area) const = 0;
    QVBoxLayout *panelLayout() const { return m_panelLayout; }
    // A layer of a kind that shows no dimming overrides this (popups).
    virtual QColor scrimColor() const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    friend class OverlayHost;
    void takeFocus();
    static QCoro::Task<> dismissFlow(QPointer<Layer> self);

    LayerKind m_kind;
    QPointer<QWidget> m_content;
    LayerPanel *m_panel;
    QVBoxLayout *m_panelLayout;
    QPointer<QWidget> m_previousFocus;
    ResultSlot m_result;
    bool m_dismissible = true;
    bool m_dismissing = false;
};

} // namespace brisq::ui
