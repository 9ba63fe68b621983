#include "platform/ui/DialogTestHooks.h"

#include <QQueue>

namespace brisq::ui {

namespace {
struct HookState {
    QQueue<bool> confirmAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QList<ConfirmRequest> confirms;
    QList<InputRequest> inputs;
};

HookState &state()
{
    static HookState s;
    return s;
}
} // namespace

void DialogTestHooks::answerNextConfirm(bool answer)
{
    state().confirmAnswers.enqueue(answer);
}

void DialogTestHooks::answerNextInput(std::optional<QString> answer)
{
    state().inputAnswers.enqueue(std::move(answer));
}

QList<ConfirmRequest> DialogTestHooks::askedConfirms()
{
    return state().confirms;
}

QList<InputRequest> DialogTestHooks::askedInputs()
{
    return state().inputs;
}

void DialogTestHooks::reset()
{
    state() = HookState{};
}

std::optional<bool> DialogTestHooks::takeConfirmAnswer(const ConfirmRequest &request)
{
    state().confirms.append(request);
    if (state().confirmAnswers.isEmpty())
        return std::nullopt;
    return state().confirmAnswers.dequeue();
}

std::optional<std::optional<QString>> DialogTestHooks::takeInputAnswer(const InputRequest &request)
{
    state().inputs.append(request);
    if (state().inputAnswers.isEmpty())
        return std::nullopt;
    return state().inputAnswers.dequeue();
}

} // namespace brisq::ui
