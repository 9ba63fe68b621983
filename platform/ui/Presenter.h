#pragma once

#include "platform/ui/BottomSheet.h"
#include "platform/ui/DialogLayer.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/PopupLayer.h"
#include "platform/ui/SidePanel.h"
#include "platform/ui/SnackBarQueue.h"
#include "platform/ui/StandardDialogs.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace brisq::ui {

// The handle through which a screen opens sheets, dialogs, popups, side panels and snack bars.
// It is made from any widget of the screen and finds the overlay area that holds it, so no
// screen ever looks for the main window:
//
//   const ConfirmRequest request{title, message, "Oui", "Non"};   // named: docs/coroutines.md
//   const bool sure = co_await Presenter(this).confirm(request);
//   QVariant picked = co_await Presenter(this).showSheet(new ServicePicker);
//   Presenter(this).showSnackBar(text, SnackTone::Success);
//
// Layers take ownership of their content. The content closes its layer with
// Layer::of(widget)->finish(result); the task then resolves with that result. A layer closed
// by the user (scrim, Escape, drag) resolves with no value. Without an overlay area the
// content is deleted and the task resolves at once with no value.
class Presenter {
public:
    explicit Presenter(const QWidget *anchor);

    OverlayHost *host() const { return m_host; }

    QCoro::Task<QVariant> showSheet(QWidget *content, SheetOptions options = {}) const;
    QCoro::Task<QVariant> showDialog(QWidget *content, DialogOptions options = {}) const;
    // False for "cancel", the scrim and Escape. Answered at once by DialogTestHooks in tests.
    QCoro::Task<bool> confirm(ConfirmRequest request) const;
    // The text, or nothing when cancelled.
    QCoro::Task<std::optional<QString>> input(InputRequest request) const;
    // Opens below (or above) the anchor widget.
    QCoro::Task<QVariant> showPopup(QWidget *content, const QWidget *anchor,
                                    PopupOptions options = {}) const;
    QCoro::Task<QVariant> showPanel(QWidget *content, PanelOptions options = {}) const;

    // Snack bars go to the outermost overlay area, above every layer.
    void showSnackBar(const SnackBar &bar) const;
    void showSnackBar(const QString &text, SnackTone tone = SnackTone::Neutral) const;

    // See OverlayHost::modalHoldsFocus.
    static bool modalHoldsFocus();

private:
    QCoro::Task<QVariant> present(Layer *layer) const;

    QPointer<OverlayHost> m_host;
};

} // namespace brisq::ui
