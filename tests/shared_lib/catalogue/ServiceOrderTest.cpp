/*
 * Tests the ordering helpers for service lists, where each service is a plain QVariantMap.
 * sortedServices orders services by trimmed group key, then sortOrder, then name. sortedGroupKeys
 * puts chosen keys first, then the rest by text, with the unnamed key last. reorderedGroup and
 * withGroupReordered move one service and renumber, and groupedServices splits a sorted list into
 * ServiceGroup entries for namedGroupKeys.
 */
#include "shared_lib/catalogue/ServiceOrder.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// A null group or order stands for a service with no value there; "name" is inserted only when a
// name is given.
QVariantMap service(const char *id, const QVariant &group, const QVariant &order,
                    const QVariant &name = QVariant())
{
    QVariantMap map{{"id", id}, {"group", group}, {"sortOrder", order}};
    if (name.isValid())
        map.insert("name", name);
    return map;
}

QStringList idsOf(const QVariantList &services)
{
    QStringList ids;
    for (const QVariant &s : services)
        ids.append(s.toMap().value("id").toString());
    return ids;
}

} // namespace

// Group key first (the unnamed group first), then the position (never placed: 9999, so after
// the placed ones), then the name.
TEST(ServiceOrder, SortsByGroupThenPositionThenName)
{
    // f ("" group) and c (null group) share the unnamed key and come first, with f's 3 ahead of
    // c's unplaced 9999. Then comes Soins: d (" Soins " trimmed, order 0), b (1), and the unplaced
    // e and a by name, Argile before Zen.
    const QVariantList sorted = sortedServices(
        {service("a", "Soins", QVariant(), "Zen"), service("b", "Soins", 1, "Bain"),
         service("c", QVariant(), QVariant(), "Coupe"), service("d", " Soins ", 0, "Yoga"),
         service("e", "Soins", QVariant(), "Argile"), service("f", "", 3)});
    EXPECT_EQ(idsOf(sorted), (QStringList{"f", "c", "d", "b", "e", "a"}));
}

namespace {

struct GroupOrderCase {
    const char *name;
    QStringList keys;
    QStringList chosen;
    QStringList expected;
};

class GroupOrder : public ::testing::TestWithParam<GroupOrderCase> {};

} // namespace

TEST_P(GroupOrder, PutsChosenGroupsFirstAndTheUnnamedLast)
{
    // Unchosen keys sort with uppercase before lowercase ("B", "a", "b"), and a chosen key that is
    // no longer present is dropped.
    EXPECT_EQ(sortedGroupKeys(GetParam().keys, GetParam().chosen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GroupOrder,
    ::testing::Values(
        GroupOrderCase{"UnnamedLast", {"", "Soins", "Coiffure"}, {}, {"Coiffure", "Soins", ""}},
        GroupOrderCase{"ChosenOrder", {"A", "B", "C"}, {"C", "A", "B"}, {"C", "A", "B"}},
        GroupOrderCase{"ChosenBeforeOthers", {"A", "B", "Z", ""}, {"Z"}, {"Z", "A", "B", ""}},
        GroupOrderCase{"UnchosenByText", {"b", "B", "a"}, {"x"}, {"B", "a", "b"}},
        GroupOrderCase{"StaleChosenIgnored", {"A"}, {"Gone", "A"}, {"A"}}),
    brisq::test::byName);

// Moving the first of three to the end numbers them 0, 1, 2 in their new order; the other
// groups keep theirs.
TEST(ServiceOrder, AMoveRenumbersTheGroup)
{
    const QVariantList group{service("a", "G", QVariant()), service("b", "G", QVariant()),
                             service("c", "G", QVariant())};
    // Moves index 0 to index 2; each moved map's sortOrder becomes its new position.
    const QVariantList moved = reorderedGroup(group, 0, 2);
    EXPECT_EQ(idsOf(moved), (QStringList{"b", "c", "a"}));
    for (int i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved.at(i).toMap().value("sortOrder"), i);

    const QVariantList all{service("x", QVariant(), 0), group.at(0), group.at(1), group.at(2),
                           service("y", "H", 0)};
    // Moving G's index 2 to 0 puts c first within G; the expected list keeps x and y ahead of the
    // G services.
    EXPECT_EQ(idsOf(withGroupReordered(all, "G", 2, 0)), (QStringList{"x", "y", "c", "a", "b"}));
    // With "H" chosen, H comes before G and the unnamed group is last; namedGroupKeys leaves out
    // the unnamed "".
    const QList<ServiceGroup> groups = groupedServices(sortedServices(all), {"H"});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).key, "H");
    EXPECT_EQ(groups.at(1).key, "G");
    EXPECT_EQ(groups.at(2).key, "");
    EXPECT_EQ(namedGroupKeys(groups), (QStringList{"H", "G"}));
}
