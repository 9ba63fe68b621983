// Failure messages show Qt values as text: what a reader needs to see why a comparison failed.
#include <QDate>
#include <QString>
#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

struct PrintCase {
    const char *name;
    std::string printed;
    std::string expected;
};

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
        {"variant text", testing::PrintToString(QVariant(QStringLiteral("x"))), "\"x\""},
        {"variant number", testing::PrintToString(QVariant(12)), "12"},
        {"invalid variant", testing::PrintToString(QVariant()), "QVariant()"},
        {"row",
         testing::PrintToString(QVariantMap{{QStringLiteral("id"), 3},
                                            {QStringLiteral("name"), QStringLiteral("Awa")}}),
         "{\"id\":3,\"name\":\"Awa\"}"},
    };
    for (const PrintCase &c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.name;
}

} // namespace
