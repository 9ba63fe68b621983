#include "platform/backend_client/rest/Filter.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace brisq::backend;

TEST(FilterTest, ListValuesAreQuotedWhereTheSyntaxNeedsIt)
{
    const struct {
        const char *value;
        const char *quoted;
    } cases[] = {
        {"plain", "plain"},     {"a,b", "\"a,b\""},
        {"x\"y", "\"x\\\"y\""}, {"back\\slash", "\"back\\\\slash\""},
        {"p(q)", "\"p(q)\""},   {"dot.ted", "\"dot.ted\""},
        {"a:b", "\"a:b\""},     {"two words", "\"two words\""},
        {"null", "\"null\""},   {"", "\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quoteListValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.quoted))
            << c.value;
}

TEST(FilterTest, ParametersSpellTheRestSyntax)
{
    const QDateTime t(QDate(2025, 1, 6), QTime(9, 0), Qt::OffsetFromUTC, 3600);
    const struct {
        Filter filter;
        const char *name;
        const char *value;
    } cases[] = {
        {Filter::eq("active", true), "active", "eq.true"},
        {Filter::eq("employee_id", ""), "employee_id", "eq."},
        {Filter::gte("appointment_date", t), "appointment_date", "gte.2025-01-06T08:00:00.000Z"},
        {Filter::in("role", {"employee", "collaborator"}), "role", "in.(employee,collaborator)"},
        {Filter::in("id", {"a,b", QVariant()}), "id", "in.(\"a,b\",null)"},
        {Filter::isNull("read_at"), "read_at", "is.null"},
        {Filter::eq("data->>requestId", "r1"), "data->>requestId", "eq.r1"},
        {Filter::any({Filter::ilike("client_name", "%a,b%"), Filter::ilike("service_name", "%q%")}),
         "or", "(client_name.ilike.\"%a,b%\",service_name.ilike.%q%)"},
        {Filter::any({Filter::in("status", {"confirmed", "x)y"}), Filter::isNull("status")}), "or",
         "(status.in.(confirmed,\"x)y\"),status.is.null)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.filter.parameterName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.filter.parameterValue(), QString::fromUtf8(c.value)) << c.name;
    }
}
