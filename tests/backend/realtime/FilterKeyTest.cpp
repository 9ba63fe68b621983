// The index keys of filter values: values their column's type holds equal share a key, so no
// subscription is missed; the read under the subscriber's claims settles the rest.
#include "backend/gateway/realtime/FilterKey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using brisq::server::realtime::filterKey;

// A value as it stands in a to_jsonb text.
QJsonValue rendered(const char *json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}

TEST(FilterKey, EqualValuesShareAKeyAndDifferentOnesDoNot)
{
    const struct {
        const char *left;
        const char *right;
        bool same;
    } cases[] = {
        {"\"a1\"", "\"a1\"", true},
        {"\"a1\"", "\"A1\"", false},
        {"45", "45.000", true},     // numeric scale
        {"-0", "0", true},          // float zero
        {"1", "\"1\"", false},      // a text is not a number
        {"true", "\"true\"", false},
        {"\"2030-01-07T09:00:00+00:00\"", "\"2030-01-07T10:00:00+01:00\"", true}, // one instant
        {"\"2030-01-07T09:00:00+00:00\"", "\"2030-01-07T09:00:01+00:00\"", false},
        {"{\"b\": 1, \"a\": [1, 2.0]}", "{\"a\": [1, 2], \"b\": 1.0}", true},
        {"{\"a\": 1}", "{\"a\": 2}", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.left) + " ~ " + c.right);
        EXPECT_FALSE(filterKey(rendered(c.left)).isEmpty());
        EXPECT_EQ(filterKey(rendered(c.left)) == filterKey(rendered(c.right)), c.same);
    }
    // Null equals nothing: it has no key.
    EXPECT_TRUE(filterKey(QJsonValue::Null).isEmpty());
}

} // namespace
