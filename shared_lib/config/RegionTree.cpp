/*
 * Keeps a market's regions as an ordered three-level tree: a list of level-1 entries, each with a
 * list of level-2 entries, each with a list of level-3 names. add builds the tree one region at a
 * time, and fromRows calls it once per database row, so names keep the order in which rows arrive.
 * Lookups scan each level for the first exact, case-sensitive name match. toJson and fromJson turn
 * the tree into nested JSON arrays and back, so order survives a round trip and operator== can
 * compare the two trees.
 */
#include "shared_lib/config/RegionTree.h"

#include "shared_lib/constants/AccountTables.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::shared {

// Linear scan that returns the first entry with an equal name, or null. The pointer points into
// m_level1 and is valid only until the list changes.
const RegionTree::Level1 *RegionTree::findLevel1(const QString &name) const
{
    for (const Level1 &entry : m_level1) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QStringList RegionTree::level1Names() const
{
    QStringList names;
    for (const Level1 &entry : m_level1)
        names.append(entry.name);
    return names;
}

QStringList RegionTree::level2For(const QString &level1) const
{
    QStringList names;
    if (const Level1 *entry = findLevel1(level1)) {
        for (const Level2 &sub : entry->level2)
            names.append(sub.name);
    }
    return names;
}

// Returns a copy of the level-3 list of the first matching level-2 entry. add never creates two
// level-2 entries with the same name, but fromJson accepts them, and then only the first is ever
// read.
QStringList RegionTree::level3For(const QString &level1, const QString &level2) const
{
    if (const Level1 *entry = findLevel1(level1)) {
        for (const Level2 &sub : entry->level2) {
            if (sub.name == level2)
                return sub.level3;
        }
    }
    return {};
}

void RegionTree::add(const QString &level1, const QString &level2, const QString &level3)
{
    if (level1.isEmpty())
        return;
    // A level-1 or level-2 entry is reused when its name exists and appended otherwise.
    // std::prev(end()) points at the new entry. Level-3 names are appended without a check.
    // Example: add("A","B","C") twice gives A → B → [C, C]; add("A","B","") then adds nothing
    // under B.
    auto l1 = std::find_if(m_level1.begin(), m_level1.end(),
                           [&](const Level1 &e) { return e.name == level1; });
    if (l1 == m_level1.end()) {
        m_level1.append(Level1{level1, {}});
        l1 = std::prev(m_level1.end());
    }
    auto l2 = std::find_if(l1->level2.begin(), l1->level2.end(),
                           [&](const Level2 &e) { return e.name == level2; });
    if (l2 == l1->level2.end()) {
        l1->level2.append(Level2{level2, {}});
        l2 = std::prev(l1->level2.end());
    }
    if (!level3.isEmpty())
        l2->level3.append(level3);
}

RegionTree RegionTree::fromRows(const QList<QVariantMap> &rows)
{
    namespace col = tables::geo_regions::col;
    RegionTree tree;
    for (const QVariantMap &row : rows) {
        tree.add(row.value(col::level1).toString(), row.value(col::level2).toString(),
                 row.value(col::level3).toString());
    }
    return tree;
}

QByteArray RegionTree::toJson() const
{
    QJsonArray root;
    for (const Level1 &entry : m_level1) {
        QJsonArray subs;
        for (const Level2 &sub : entry.level2)
            subs.append(QJsonArray{sub.name, QJsonArray::fromStringList(sub.level3)});
        root.append(QJsonArray{entry.name, subs});
    }
    // Compact output, with no spaces or newlines. Example: one region A/B/C gives
    // [["A",[["B",["C"]]]]].
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

namespace {
// A [name, array] pair, or false.
bool isNamedArray(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    // toArray gives an empty array for a non-array, so the size test would fail anyway. The
    // isArray test states the rule directly.
    return value.isArray() && pair.size() == 2 && pair.at(0).isString() && pair.at(1).isArray();
}
} // namespace

std::optional<RegionTree> RegionTree::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A text that does not parse, or whose top level is an object or a scalar, is rejected.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    RegionTree tree;
    for (const QJsonValue &l1 : document.array()) {
        // Any malformed entry at any level rejects the whole text. A partly built tree is never
        // returned.
        if (!isNamedArray(l1))
            return std::nullopt;
        Level1 entry{l1.toArray().at(0).toString(), {}};
        for (const QJsonValue &l2 : l1.toArray().at(1).toArray()) {
            if (!isNamedArray(l2))
                return std::nullopt;
            Level2 sub{l2.toArray().at(0).toString(), {}};
            for (const QJsonValue &name : l2.toArray().at(1).toArray()) {
                if (!name.isString())
                    return std::nullopt;
                sub.level3.append(name.toString());
            }
            entry.level2.append(std::move(sub));
        }
        tree.m_level1.append(std::move(entry));
    }
    return tree;
}

} // namespace brisq::shared
