/*
 * Checks the defaults used when a row lacks a value. professionalRoleOf gives "employee" when the
 * role is missing, null or empty, and prepaymentStatusOf gives "pending" when the status is
 * missing or null. Values that are set pass through unchanged.
 */
#include "shared_lib/constants/TableReaders.h"

#include <gtest/gtest.h>

using namespace brisq::shared::tables;

namespace {

TEST(TableReaders, MissingValuesReadAsTheirDefault)
{
    EXPECT_EQ(professionalRoleOf({}), "employee");
    EXPECT_EQ(professionalRoleOf({{"role", QVariant()}}), "employee");
    EXPECT_EQ(professionalRoleOf({{"role", ""}}), "employee");
    EXPECT_EQ(professionalRoleOf({{"role", "owner"}}), "owner");
    EXPECT_EQ(professionalRoleOf({{"role", "collaborator"}}), "collaborator");

    EXPECT_EQ(prepaymentStatusOf({}), "pending");
    EXPECT_EQ(prepaymentStatusOf({{"prepayment_status", QVariant()}}), "pending");
    EXPECT_EQ(prepaymentStatusOf({{"prepayment_status", "submitted"}}), "submitted");
}

} // namespace
