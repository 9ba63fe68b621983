#include "tests/support/ExitHooks.h"

#include <vector>

namespace brisq::test {

namespace {
std::vector<std::function<void()>> &hooks()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void atTestExit(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
}

void runTestExitHooks()
{
    auto &list = hooks();
    while (!list.empty()) {
        auto hook = std::move(list.back());
        list.pop_back();
        hook();
    }
}

} // namespace brisq::test
