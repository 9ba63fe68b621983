#pragma once

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test {

// Each test starts with no accounts: the tests sign up fixed addresses and count accounts, and
// must pass in any order within one process.
class FreshAccounts : public ::testing::Test {
protected:
    void SetUp() override { TestDatabase::instance().removeAccounts(); }
};

} // namespace brisq::test
