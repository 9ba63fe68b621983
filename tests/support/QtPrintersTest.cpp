// Failure messages show Qt values as text: what a reader needs to see why a comparison failed.
#include <QDate>
#include <QString>
#include <QDateTime>
#include <QVariant>
#include <QRect>

#include <optional>

#include <gtest/gtest.h>

namespace {

// One row of the table: the case's name, shown only when it fails, the text gtest's printer
// produced, and the text wanted.
struct PrintCase {
    const char *name;
    std::string printed;
    std::string expected;
};

// Every value goes through gtest's own PrintToString, so each expected string is what a failing
// EXPECT would show for that same value.
TEST(QtPrintersTest, QtValuesPrintAsText)
{
    const PrintCase cases[] = {
        {"text", testing::PrintToString(QStringLiteral("Fermé")), "\"Fermé\""},
        {"quotes and controls", testing::PrintToString(QStringLiteral("a\"b\n\x01")),
         "\"a\\\"b\\n\\x01\""},
        {"no-break space", testing::PrintToString(QStringLiteral("10\u00a0000")), "\"10\\u00a0000\""},
        {"list", testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
         "[\"a\", \"b\"]"},
        {"date", testing::PrintToString(QDate(2026, 3, 14)), "2026-03-14"},
        {"date-time",
         testing::PrintToString(QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC)),
         "2026-03-14T09:00:00.000Z"},
        {"rectangle", testing::PrintToString(QRect(12, 78, 123, 119)), "123 x 119 at (12, 78)"},
        {"optional rectangle", testing::PrintToString(std::optional<QRect>(QRect(0, 0, 2, 3))),
         "(2 x 3 at (0, 0))"},
        {"size and point", testing::PrintToString(QSize(4, 5)) + " " + testing::PrintToString(QPoint(-1, 2)),
         "4 x 5 (-1, 2)"},
        {"variant text", testing::PrintToString(QVariant(QStringLiteral("x"))), "\"x\""},
        {"variant number", testing::PrintToString(QVariant(12)), "12"},
        {"invalid variant", testing::PrintToString(QVariant()), "QVariant()"},
        {"row",
         testing::PrintToString(QVariantMap{{QStringLiteral("id"), 3},
                                            {QStringLiteral("name"), QStringLiteral("Awa")}}),
         "{\"id\":3,\"name\":\"Awa\"}"},
    };
    // Every case is checked rather than stopping at the first mismatch, and the name streamed
    // after the check tells which row failed.
    for (const PrintCase &c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.name;
}

} // namespace
