/*
 * Shows the platform's share question as a kit dialog over the dimmed window and reports which
 * button was pressed. install() hands askInKitDialog to the platform. When asked, askInKitDialog
 * finds the overlay area of the window in use, presents a new ShareChoiceDialog there and waits
 * for its layer to finish. Each button finishes that layer with its ShareChoice as an int, which
 * askInKitDialog turns back into a ShareChoice, and a dismissal without a button counts as Close.
 * When no overlay area can be found, no dialog opens and the answer is empty.
 */
#include "apps/pro/screens/sharing/ShareChoiceDialog.h"

#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

using platform::ShareChoice;

// The overlay area that covers the window the user is in, so the whole window dims.
QWidget *windowOverlayArea()
{
    // Tries the focused widget first, then the active window; a null one is skipped, so with
    // neither available the loop ends without an area.
    for (QWidget *start : {QApplication::focusWidget(), QApplication::activeWindow()}) {
        if (!start)
            continue;
        // The outermost host above the start widget wins; failing that, any host found inside the
        // start widget's window is used.
        if (ui::OverlayHost *host = ui::OverlayHost::rootOf(start))
            return host->area();
        if (auto *inside = start->window()->findChild<ui::OverlayHost *>())
            return inside->area();
    }
    return nullptr;
}

// Answers the platform's request: empty when there is no window area to show in, otherwise the
// choice of the button pressed.
QCoro::Task<std::optional<ShareChoice>> askInKitDialog(platform::ShareChoiceRequest request)
{
    QWidget *area = windowOverlayArea();
    // Without an area nothing is shown and the caller gets no choice at all, which is distinct
    // from Close.
    if (!area)
        co_return std::nullopt;
    const ui::DialogOptions options; // named: an aggregate in a co_await statement (GCC 12)
    const QVariant answer =
        co_await ui::Presenter(area).showDialog(new ShareChoiceDialog(request), options);
    if (!answer.isValid())
        co_return ShareChoice::Close; // the scrim or Escape
    // A valid answer is the int that a button's click passed to layer->finish() in addButton().
    co_return static_cast<ShareChoice>(answer.toInt());
}

} // namespace

// Lays the dialog out top to bottom: the title, a 12 px gap, the preview text, a 20 px gap, then
// the button row.
ShareChoiceDialog::ShareChoiceDialog(const platform::ShareChoiceRequest &request, QWidget *parent)
    : QWidget(parent)
{
    const st::SharingStyle &style = st::sharing;
    setObjectName(QStringLiteral("shareChoiceDialog"));
    setFixedWidth(style.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.dialogPadding);
    column->setSpacing(0);
    auto *title = new QLabel(request.title, this);
    title->setObjectName(QStringLiteral("shareChoiceTitle"));
    title->setFont(style.dialogTitle.font());
    column->addWidget(title);
    column->addSpacing(12);
    auto *preview = new QLabel(request.preview, this);
    preview->setObjectName(QStringLiteral("shareChoicePreview"));
    // Plain text keeps the shared content from being read as rich text; it can be selected with
    // the mouse but not edited.
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview->setFont(st::font::body.font());
    column->addWidget(preview);
    column->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The leading stretch pushes the buttons to the right edge, where they follow in the order
    // Close, Copy, Save.
    buttons->addStretch(1);
    column->addLayout(buttons);
    const auto place = [&](const QString &label, const char *name, ShareChoice choice, bool main,
                           bool enabled) {
        DuruvavButton *button = addButton(label, name, choice, main);
        button->setEnabled(enabled);
        buttons->addWidget(button);
    };
    // Close is always enabled so the dialog can be left; Copy and Save follow the request's
    // canCopy and canSave, and only Save uses the main style.
    place(request.closeLabel, platform::share_choice_names::close, ShareChoice::Close, false,
          true);
    place(request.copyLabel, platform::share_choice_names::copy, ShareChoice::Copy, false,
          request.canCopy);
    place(request.saveLabel, platform::share_choice_names::save, ShareChoice::Save, true,
          request.canSave);
}

// Makes one choice button: main picks the action style, otherwise the ghost style, and the object
// name comes from the platform's share_choice_names.
DuruvavButton *ShareChoiceDialog::addButton(const QString &label, const char *name,
                                            ShareChoice choice, bool main)
{
    auto *button = new DuruvavButton(main ? st::actionButton : st::ghostButton, KitIcon::None,
                                     label, this);
    button->setObjectName(QLatin1String(name));
    // The choice is captured by value, so each button finishes with its own; outside a layer the
    // click does nothing.
    connect(button, &QAbstractButton::clicked, this, [this, choice] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(static_cast<int>(choice));
    });
    return button;
}

void ShareChoiceDialog::install()
{
    // Hands askInKitDialog to the platform as the function it calls to ask the share question.
    platform::setShareChoicePresenter(askInKitDialog);
}

} // namespace brisq::app
