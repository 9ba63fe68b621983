#include "platform/plugins/ShareChoice.h"

namespace brisq::platform {

namespace {

ShareChoicePresenter &registeredPresenter()
{
    static ShareChoicePresenter presenter;
    return presenter;
}

} // namespace

void setShareChoicePresenter(ShareChoicePresenter presenter)
{
    registeredPresenter() = std::move(presenter);
}

const ShareChoicePresenter &shareChoicePresenter()
{
    return registeredPresenter();
}

} // namespace brisq::platform
