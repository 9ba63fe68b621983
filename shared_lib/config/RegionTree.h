#pragma once

// A market's address regions on three levels (Côte d'Ivoire: city, commune, quarter; Costa
// Rica: province, canton, district), every level in the order its names were met.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

class RegionTree {
public:
    bool isEmpty() const { return m_level1.isEmpty(); }

    QStringList level1Names() const;
    // The level-2 names under a level-1 name; empty when the name is unknown.
    QStringList level2For(const QString &level1) const;
    // The level-3 names under a level-1 then level-2 name; empty when either is unknown.
    QStringList level3For(const QString &level1, const QString &level2) const;

    // Adds one region: an empty level 1 is skipped; the level-2 entry is made even for an
    // empty name; an empty level 3 adds no name.
    void add(const QString &level1, const QString &level2, const QString &level3);

    // Builds a tree from `geo_regions` rows (keys level1, level2, level3; missing values read
    // as empty texts), in row order.
    static RegionTree fromRows(const QList<QVariantMap> &rows);

    // The stored form: a JSON array that keeps the order of every level,
    // [[level1, [[level2, [level3...]]...]]...].
    QByteArray toJson() const;
    // None when the text is not a tree in the stored form.
    static std::optional<RegionTree> fromJson(const QByteArray &json);

    friend bool operator==(const RegionTree &, const RegionTree &) = default;

private:
    struct Level2 {
        QString name;
        QStringList level3;
        friend bool operator==(const Level2 &, const Level2 &) = default;
    };
    struct Level1 {
        QString name;
        QList<Level2> level2;
        friend bool operator==(const Level1 &, const Level1 &) = default;
    };
    const Level1 *findLevel1(const QString &name) const;
    QList<Level1> m_level1;
};

} // namespace brisq::shared
