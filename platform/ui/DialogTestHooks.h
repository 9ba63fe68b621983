#pragma once

#include "platform/ui/StandardDialogs.h"

#include <QList>
#include <QString>

#include <optional>

namespace brisq::ui {

// Lets a headless test answer the built-in dialogs in advance: the next confirm (or input)
// dialog is not shown and resolves at once with the queued answer. Each question asked is
// recorded, answered in advance or not, so a test can check what the user would have read.
class DialogTestHooks {
public:
    static void answerNextConfirm(bool answer);
    static void answerNextInput(std::optional<QString> answer);
    static QList<ConfirmRequest> askedConfirms();
    static QList<InputRequest> askedInputs();
    static void reset();

    // Used by the presenter.
    static std::optional<bool> takeConfirmAnswer(const ConfirmRequest &request);
    static std::optional<std::optional<QString>> takeInputAnswer(const InputRequest &request);
};

} // namespace brisq::ui
