/*
 * Tests conversion between database rows (snake_case columns) and the legacy maps the app uses
 * (camelCase keys plus renamed fields). rowToLegacy merges columns, their camel aliases, the data
 * and extra maps, and renames in a fixed order of precedence, leaving the input row untouched.
 * toRow reverses this and writes dates as UTC text. rowsToLegacy maps a list and refuses anything
 * that is not a row.
 */
#include "shared_lib/backend/RowMaps.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;

namespace {

QString str(const QVariant &v)
{
    return v.toString();
}

} // namespace

TEST(RowMapsTest, SnakeAndCamelCases)
{
    const struct {
        const char *legacy;
        const char *column;
    } cases[] = {
        {"clientName", "client_name"},
        {"totalDuration", "total_duration"},
        {"pro_id", "pro_id"}, // already snake_case stays
        {"id", "id"},
        {"URL", "_u_r_l"},
        {"créé", "créé"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(detail::_snake(QString::fromUtf8(c.legacy)), QString::fromUtf8(c.column))
            << c.legacy;

    const struct {
        const char *column;
        const char *alias;
    } camel[] = {
        {"pro_id", "proId"},        {"appointment_date", "appointmentDate"},
        {"level_1", "level1"},      {"a__b", "a_b"},
        {"trailing_", "trailing_"}, {"x_é", "x_é"}, // only ASCII word characters are joined
    };
    for (const auto &c : camel)
        EXPECT_EQ(detail::_camel(QString::fromUtf8(c.column)), QString::fromUtf8(c.alias))
            << c.column;
}

TEST(RowMapsTest, RowToLegacyPrecedence)
{
    struct Case {
        const char *name;
        QVariantMap row;
        Renames renames;
        QVariantMap expectedSubset;
        QStringList absent;
    };
    // Precedence as the cases show: a column beats the same key in data; a data entry beats a
    // camel alias; data beats extra; extra fills the keys left. Data or extra that is not a map
    // stays as a plain column and is not spread, so no "0" key appears. A rename writes its target
    // only when its column exists, even as null, and then overrides data.
    const Case cases[] = {
        {"appointment renames give date, alias and column the same value",
         {{"appointment_date", "2025-01-06T09:00:00Z"}, {"service_name", "Coupe"}},
         renames::appointments(),
         {{"date", "2025-01-06T09:00:00Z"},
          {"appointmentDate", "2025-01-06T09:00:00Z"},
          {"appointment_date", "2025-01-06T09:00:00Z"},
          {"service", "Coupe"},
          {"serviceName", "Coupe"}},
         {}},
        {"a column wins over the same key in data",
         {{"client_name", "B"}, {"data", QVariantMap{{"client_name", "A"}}}},
         {},
         {{"client_name", "B"}, {"clientName", "B"}},
         {}},
        {"a data entry wins over the alias",
         {{"client_name", "B"}, {"data", QVariantMap{{"clientName", "A"}}}},
         {},
         {{"client_name", "B"}, {"clientName", "A"}},
         {}},
        {"data wins over extra; extra fills the rest",
         {{"data", QVariantMap{{"k", "d"}}}, {"extra", QVariantMap{{"k", "e"}, {"only", 1}}}},
         {},
         {{"k", "d"}, {"only", 1}},
         {}},
        {"data that is not a map is ignored",
         {{"data", QVariantList{1, 2}}, {"extra", "text"}},
         {},
         {{"data", QVariantList{1, 2}}, {"extra", "text"}},
         {"0"}},
        {"a rename overwrites, even with null, only when the column is there",
         {{"service_name", QVariant()}, {"data", QVariantMap{{"service", "from data"}}}},
         renames::appointments(),
         {{"service", QVariant()}},
         {"date"}},
        {"renames of services and unavailabilities",
         {{"service_group", "G"}, {"start_date", "s"}, {"end_date", "e"}},
         [] {
             Renames r = renames::services();
             r.insert(renames::unavailabilities());
             return r;
         }(),
         {{"group", "G"}, {"startDate", "s"}, {"endDate", "e"}, {"serviceGroup", "G"}},
         {}},
    };
    for (const Case &c : cases) {
        // The row is copied first, so the check after the call can show the input was not
        // modified.
        const QVariantMap before = c.row;
        const QVariantMap legacy = rowToLegacy(c.row, c.renames);
        EXPECT_EQ(c.row, before) << c.name << ": the row is not changed";
        for (auto it = c.expectedSubset.cbegin(); it != c.expectedSubset.cend(); ++it) {
            ASSERT_TRUE(legacy.contains(it.key()))
                << c.name << ": missing " << qPrintable(it.key());
            EXPECT_EQ(legacy.value(it.key()), it.value()) << c.name << ": " << qPrintable(it.key());
        }
        for (const QString &key : c.absent)
            EXPECT_FALSE(legacy.contains(key)) << c.name << ": unexpected " << qPrintable(key);
        // Every original column key must survive in the result next to its aliases.
        for (auto it = c.row.cbegin(); it != c.row.cend(); ++it)
            EXPECT_TRUE(legacy.contains(it.key()))
                << c.name << ": lost column " << qPrintable(it.key());
    }
}

TEST(RowMapsTest, ToRowRenamesAndUtcDates)
{
    // Costa Rica is six hours behind UTC, so 10:30:00.250 there is 16:30:00.250Z; the milliseconds
    // are kept.
    const QDateTime zoned(QDate(2025, 3, 1), QTime(10, 30, 0, 250),
                          QTimeZone(QByteArrayLiteral("America/Costa_Rica")));
    const QString utcText = QStringLiteral("2025-03-01T16:30:00.250Z");

    // Renames run backwards here: date becomes appointment_date and service becomes service_name.
    const QVariantMap withRenames =
        toRow({{"date", zoned}, {"service", "Coupe"}}, renames::appointments());
    EXPECT_EQ(withRenames, (QVariantMap{{"appointment_date", utcText}, {"service_name", "Coupe"}}));

    // Without renames, camelCase keys are snaked and snake_case keys kept, but the nested data map
    // is left as is.
    const QVariantMap plain = toRow({{"date", zoned},
                                     {"clientName", "A"},
                                     {"pro_id", "p"},
                                     {"data", QVariantMap{{"innerKey", 1}}}});
    EXPECT_EQ(plain, (QVariantMap{{"date", utcText},
                                  {"client_name", "A"},
                                  {"pro_id", "p"},
                                  {"data", QVariantMap{{"innerKey", 1}}}}))
        << "nested maps are not converted";

    // Two keys for one column: the later in the map's order wins.
    const QVariantMap clash = toRow({{"clientName", "camel"}, {"client_name", "snake"}});
    // QVariantMap orders its keys, and "clientName" sorts before "client_name" ('N' comes before
    // '_'), so the snake value is written last.
    EXPECT_EQ(str(clash.value("client_name")), QStringLiteral("snake"));
}

TEST(RowMapsTest, RowsToLegacyKeepsOrderAndRefusesNonMaps)
{
    const QVariantList rows{QVariantMap{{"pro_id", "a"}}, QVariantMap{{"pro_id", "b"}}};
    const QVariantList legacy = rowsToLegacy(rows);
    ASSERT_EQ(legacy.size(), 2);
    EXPECT_EQ(legacy[0].toMap().value("proId"), QVariant("a"));
    EXPECT_EQ(legacy[1].toMap().value("proId"), QVariant("b"));

    // Any element that is not a map, including an invalid variant, makes the whole call throw.
    EXPECT_THROW(rowsToLegacy({QVariantMap{}, QStringLiteral("not a row")}), std::invalid_argument);
    EXPECT_THROW(rowsToLegacy({QVariant()}), std::invalid_argument);
}
