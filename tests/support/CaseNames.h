#pragma once

// Names for the cases of parameterised tests. Without a name generator, CTest lists a case by
// the raw bytes of its value ("16-byte object <40-F0 ...>"), which change with every build;
// every case struct therefore carries a `name` (letters, digits and underscores) and the suite
// is instantiated with `byName`:
//
//   struct LineCase { const char *name; const char *line; };
//   INSTANTIATE_TEST_SUITE_P(Lines, ReadyLine, ::testing::Values(LineCase{"Loopback", ...}),
//                            brisq::test::byName);
//
// The test main fails a parameterised case still named by its index.
#include <gtest/gtest.h>

#include <string>

namespace brisq::test {

inline constexpr auto byName = [](const auto &info) { return std::string(info.param.name); };

} // namespace brisq::test
