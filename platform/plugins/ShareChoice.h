#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace brisq::platform {

// What the desktop share dialog asks: keep the shared things in a file, copy them, or close.
// The texts come from the share sheet; the object names let tests press the buttons.
struct ShareChoiceRequest {
    QString title;
    QString preview; // the text and the file names being shared, as plain text
    QString saveLabel;
    QString copyLabel;
    QString closeLabel;
    bool canSave = true;
    bool canCopy = true;
};

enum class ShareChoice { Save, Copy, Close };

// How the application shows that question in its own dialog kit. The platform cannot reach
// the application's widgets, so the application registers this; it answers nothing when it
// has nowhere to show the dialog, and the share sheet then falls back to a plain dialog.
using ShareChoicePresenter =
    std::function<QCoro::Task<std::optional<ShareChoice>>(ShareChoiceRequest)>;

void setShareChoicePresenter(ShareChoicePresenter presenter); // an empty one unregisters
const ShareChoicePresenter &shareChoicePresenter();

namespace share_choice_names {
inline constexpr const char *save = "shareSave";
inline constexpr const char *copy = "shareCopy";
inline constexpr const char *close = "shareClose";
} // namespace share_choice_names

} // namespace brisq::platform
