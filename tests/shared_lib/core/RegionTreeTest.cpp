/*
 * Tests RegionTree, a three-level region hierarchy built from database rows or by add(), together
 * with its JSON stored form. At every level, names keep the order in which they first appeared.
 */
#include "shared_lib/config/RegionTree.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// QVariant() arguments stand for null column values.
QVariantMap row(QVariant level1, QVariant level2, QVariant level3)
{
    return {{"level1", level1}, {"level2", level2}, {"level3", level3}};
}

// Grecia appears twice under Alajuela but is listed once, ahead of Atenas, in first-seen order. A
// null level 2 becomes an empty name with its level-3 entry kept. A null level 3 adds the level-2
// name alone.
TEST(RegionTree, BuildFromRowsKeepsOrderAndSkipsEmptyLevels)
{
    const QList<QVariantMap> rows = {
        row("Alajuela", "Grecia", "Tacares"),
        row("Alajuela", "Atenas", "Escobal"),
        row("Alajuela", "Grecia", "Bolívar"),
        row("", "Ignored", "Ignored"),         // no level 1: skipped
        row(QVariant(), "Ignored", "Ignored"), // null level 1: skipped
        row("Limón", QVariant(), "Matama"),    // no level 2: an empty level-2 name
        row("Limón", "Talamanca", QVariant()), // no level 3: the level-2 entry only
        {{"level1", "Heredia"}},               // missing keys read as empty texts
    };
    const RegionTree tree = RegionTree::fromRows(rows);
    EXPECT_EQ(tree.level1Names(), QStringList({"Alajuela", "Limón", "Heredia"}));
    EXPECT_EQ(tree.level2For("Alajuela"), QStringList({"Grecia", "Atenas"}));
    EXPECT_EQ(tree.level3For("Alajuela", "Grecia"), QStringList({"Tacares", "Bolívar"}));
    EXPECT_EQ(tree.level2For("Limón"), QStringList({"", "Talamanca"}));
    EXPECT_EQ(tree.level3For("Limón", ""), QStringList({"Matama"}));
    EXPECT_TRUE(tree.level3For("Limón", "Talamanca").isEmpty());
    EXPECT_EQ(tree.level2For("Heredia"), QStringList({""}));
    EXPECT_TRUE(tree.level2For("Ignored").isEmpty());
    EXPECT_TRUE(tree.level3For("Alajuela", "Inconnu").isEmpty());
    EXPECT_TRUE(tree.level3For("Inconnu", "Grecia").isEmpty());
    // A row whose three levels are all empty adds nothing.
    EXPECT_TRUE(RegionTree::fromRows({row("", "", "")}).isEmpty());
}

// The entries are added out of order, with empty names and a name needing quote escapes. Restoring
// gives an equal tree, still in insertion order rather than sorted.
TEST(RegionTree, StoredFormRoundTripsInOrder)
{
    RegionTree tree;
    tree.add("Zébu", "B", "z");
    tree.add("Zébu", "A", "y");
    tree.add("Abidjan", "", "");
    tree.add("Zébu", "B", "a \"quoted\" name");
    const auto restored = RegionTree::fromJson(tree.toJson());
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, tree);
    EXPECT_EQ(restored->level1Names(), QStringList({"Zébu", "Abidjan"}));
    EXPECT_EQ(restored->level2For("Zébu"), QStringList({"B", "A"}));

    const auto empty = RegionTree::fromJson(RegionTree().toJson());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(RegionTree, UnreadableStoredFormGivesNone)
{
    // Each rejected text departs from the accepted nested [name, children] shape in one way. They
    // include empty and invalid JSON, an object instead of an array, a pair without children, a
    // number where a name should be, a number among level-3 names, and a bare string where a
    // level-2 pair should be.
    for (const char *json : {"", "not json", "{\"Abidjan\": {}}", "[[\"Abidjan\"]]", "[[1, []]]",
                             "[[\"A\", [[\"B\", [2]]]]]", "[[\"A\", [\"B\"]]]"})
        EXPECT_FALSE(RegionTree::fromJson(json)) << json;
}

} // namespace
