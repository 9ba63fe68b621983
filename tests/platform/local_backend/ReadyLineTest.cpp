#include "platform/local_backend/ReadyLine.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using brisq::platform::parseReadyLine;

namespace {

struct LineCase {
    const char *name;
    const char *line;
    const char *url; // nullptr: refused
};

class ReadyLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadyLine, AcceptsOnlyALoopbackHttpAddressAndAKey)
{
    const LineCase &c = GetParam();
    QString error;
    const auto project = parseReadyLine(QByteArray(c.line), &error);
    if (c.url) {
        ASSERT_TRUE(project.has_value()) << error.toStdString();
        EXPECT_EQ(project->url.toString(), QString::fromLatin1(c.url));
        EXPECT_EQ(project->anonKey, QStringLiteral("eyJ.a-b_c"));
    } else {
        EXPECT_FALSE(project.has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadyLine,
    ::testing::Values(
        LineCase{"Ipv4Loopback", R"({"url":"http://127.0.0.1:5432","anon_key":"eyJ.a-b_c"})",
                 "http://127.0.0.1:5432"},
        LineCase{"TrailingSlashDropped",
                 R"({"url":"http://127.0.0.1:5432/","anon_key":"eyJ.a-b_c"})",
                 "http://127.0.0.1:5432"},
        LineCase{"Localhost", R"({"url":"http://localhost:80","anon_key":"eyJ.a-b_c"})",
                 "http://localhost:80"},
        LineCase{"Ipv6Loopback", R"({"url":"http://[::1]:8000","anon_key":"eyJ.a-b_c"})",
                 "http://[::1]:8000"},
        LineCase{"OtherHost", R"({"url":"http://192.168.1.9:5432","anon_key":"eyJ.a-b_c"})",
                 nullptr},
        LineCase{"LoopbackLookalikeHost",
                 R"({"url":"http://127.0.0.1.evil.example:80","anon_key":"eyJ.a-b_c"})", nullptr},
        LineCase{"Https", R"({"url":"https://127.0.0.1:5432","anon_key":"eyJ.a-b_c"})", nullptr},
        LineCase{"NoPort", R"({"url":"http://127.0.0.1","anon_key":"eyJ.a-b_c"})", nullptr},
        LineCase{"UserInfo", R"({"url":"http://u:p@127.0.0.1:5432","anon_key":"eyJ.a-b_c"})",
                 nullptr},
        LineCase{"OtherPath", R"({"url":"http://127.0.0.1:5432/other","anon_key":"eyJ.a-b_c"})",
                 nullptr},
        LineCase{"EmptyKey", R"({"url":"http://127.0.0.1:5432","anon_key":""})", nullptr},
        LineCase{"KeyWithHeaderBreak",
                 R"({"url":"http://127.0.0.1:5432","anon_key":"a b\r\nX-Evil: 1"})", nullptr},
        LineCase{"NoKey", R"({"url":"http://127.0.0.1:5432"})", nullptr},
        LineCase{"NotAnObject", R"(["http://127.0.0.1:5432","eyJ.a-b_c"])", nullptr},
        LineCase{"NotJson", "starting the cluster...", nullptr}),
    brisq::test::byName);

} // namespace
