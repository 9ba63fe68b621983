#pragma once

#include <functional>

namespace brisq::test {

// Work to do after the tests ran and before the Qt application ends (stopping a gateway,
// dropping this process's database). Run in reverse order of registration by the test main.
void atTestExit(std::function<void()> hook);
void runTestExitHooks();

} // namespace brisq::test
