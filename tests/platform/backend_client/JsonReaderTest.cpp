#include "platform/backend_client/common/JsonReader.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Json.h"
#include "tests/support/CaseNames.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

using namespace brisq::backend;

namespace {

// The reference: what QJsonDocument makes of a body (a scalar is read inside an array), or its
// refusal worded as the client words it.
struct Reference {
    QVariant value;
    QString refusal; // empty when accepted
};

Reference throughDocument(const QByteArray &body)
{
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty())
        return {};
    const bool container = trimmed.front() == '[' || trimmed.front() == '{';
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(container ? body : "[" + body + "]", &error);
    const auto refused = [](const QString &reason) {
        return Reference{{}, QStringLiteral("Malformed JSON in test: %1").arg(reason)};
    };
    if (error.error != QJsonParseError::NoError)
        return refused(error.errorString());
    if (container)
        return {doc.toVariant(), {}};
    if (doc.array().size() != 1)
        return refused(QStringLiteral("not one value"));
    return {doc.array().first().toVariant(), {}};
}

// Type for type, value for value: doubles bit for bit, strings unit for unit and null or not.
std::string difference(const QVariant &a, const QVariant &b, const std::string &at = "$")
{
    if (a.typeId() != b.typeId())
        return at + ": " + a.typeName() + " vs " + (b.isValid() ? b.typeName() : "invalid");
    switch (a.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return at + ": list sizes differ";
        for (qsizetype i = 0; i < x.size(); ++i)
            if (auto d = difference(x[i], y[i], at + "[" + std::to_string(i) + "]"); !d.empty())
                return d;
        return {};
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return at + ": map sizes differ";
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i.key() != j.key() || i.key().isNull() != j.key().isNull())
                return at + ": keys differ";
            if (auto d = difference(*i, *j, at + "." + i.key().toStdString()); !d.empty())
                return d;
        }
        return {};
    }
    case QMetaType::QString:
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull()
                   ? std::string()
                   : at + ": strings differ";
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0 ? std::string() : at + ": doubles differ";
    }
    default:
        return a == b ? std::string() : at + ": values differ";
    }
}

// Parses through the client and checks it against the reference: the same tree, or the same
// refusal.
void expectSameAsDocument(const QByteArray &body)
{
    const Reference expected = throughDocument(body);
    try {
        const QVariant value = json::parse(body, QStringLiteral("test"));
        EXPECT_TRUE(expected.refusal.isEmpty())
            << "accepted what is refused: " << body.toStdString();
        EXPECT_EQ(difference(value, expected.value), "") << body.toStdString();
    } catch (const ProtocolError &e) {
        EXPECT_EQ(e.message(), expected.refusal) << body.toStdString();
    }
}

struct DocumentCase {
    const char *name;
    QByteArray body;
    bool direct; // read in one pass, not left to QJsonDocument
};

class JsonReaderCases : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(JsonReaderCases, ReadsAsQJsonDocumentDoes)
{
    const DocumentCase &c = GetParam();
    EXPECT_EQ(json::readDirect(c.body).has_value(), c.direct);
    expectSameAsDocument(c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonReaderCases,
    ::testing::Values(
        // Numbers: integers within 64 bits stay exact; an integral double within 64 bits is an
        // integer too; the rest are doubles.
        DocumentCase{"IntegralNumbers", "[1,1.0,1e3,1E2,1e+2,100e-2,-0,-0.0,0,0e-400,0.0e999]",
                     true},
        DocumentCase{"Int64Limits",
                     "[9223372036854775807,-9223372036854775808,9223372036854775808,"
                     "-9223372036854775809,9223372036854775807.0,9223372036854774784.0]",
                     true},
        DocumentCase{"LongDigits",
                     "[12345678901234567890123,9007199254740993,9007199254740993.0,"
                     "0.30000000000000000000000000001,123456789012345678901234567890e-10]",
                     true},
        DocumentCase{"Fractions", "[0.1,-1.5,-0.5,2.2250738585072014e-308,1e308]", true},
        DocumentCase{"Subnormal", "[2.5e-320,1.5e-308]", false},
        DocumentCase{"Underflow", "[1e-400]", false},
        DocumentCase{"UnderflowToZero", "[2e-324]", false},
        DocumentCase{"Overflow", "[-1e400]", false}, DocumentCase{"TrailingDot", "[1.]", false},
        DocumentCase{"LeadingDot", "[.5]", false},
        // Literals, empties, duplicate keys (the last wins), whitespace.
        DocumentCase{"Literals", "[null,true,false]", true},
        DocumentCase{"Empties", R"([[],{},"",{"":""}])", true},
        DocumentCase{"DuplicateKeys", R"({"a":1,"a":2,"b":3,"a":{"c":4}})", true},
        DocumentCase{"Whitespace", "\r\n\t [\r1\t,\n2 ,{ \"a\" :\t3 } ]\r\n\t ", true},
        // Strings: escapes, surrogate pairs, lone surrogates kept, non-ASCII.
        DocumentCase{"Escapes", R"(["\"\\\/\b\f\n\r\t","\u0000","a\u00e9\u4E2D"])", true},
        DocumentCase{"SurrogatePair", R"(["\ud83d\ude00","😀","x\uD83D\uDE00y"])", true},
        DocumentCase{"LoneSurrogates", R"(["\ud83d","\ude00","\ud83d x","\ude00\ud83d"])", true},
        DocumentCase{"EscapedKeys", R"([{"a\u00e9":1,"a\n":2},{"aé":3}])", true},
        DocumentCase{"NonAscii", "[\"Côte d'Ivoire\",\"año\",\"\xef\xbf\xbf\xf4\x8f\xbf\xbf\"]",
                     true},
        DocumentCase{"UnknownEscape", R"(["\x","\U0041"])", false},
        DocumentCase{"RawControlCharacter", "[\"a\x01\",\"\x7f\"]", false},
        DocumentCase{"ByteOrderMark", "\xef\xbb\xbf[1]", false},
        // Scalars at the top level, and the empty body.
        DocumentCase{"TopLevelScalars", " \"x\" ", true},
        DocumentCase{"TopLevelNumber", "-12.5e1", true}, DocumentCase{"TopLevelNull", "null", true},
        DocumentCase{"EmptyBody", "", false}, DocumentCase{"WhitespaceBody", " \r\n\t\f\v", false},
        // Refusals, each worded as before.
        DocumentCase{"Truncated", R"([{"id":1,"name":"a)", false},
        DocumentCase{"TruncatedEscape", R"(["\u12"])", false},
        DocumentCase{"TrailingGarbage", "[1]x", false},
        DocumentCase{"TrailingNul", QByteArray("[1]\0", 4), false},
        DocumentCase{"TwoScalars", "1,2", false}, DocumentCase{"TrailingComma", "[1,]", false},
        DocumentCase{"ObjectTrailingComma", R"({"a":1,})", false},
        DocumentCase{"MissingValue", R"({"a"})", false}, DocumentCase{"BareKey", "{a:1}", false},
        DocumentCase{"LeadingZero", "[01]", false},
        DocumentCase{"NegativeLeadingZero", "[-01]", false},
        DocumentCase{"LoneMinus", "[-]", false}, DocumentCase{"PlusSign", "[+1]", false},
        DocumentCase{"EmptyExponent", "[1e]", false}, DocumentCase{"Hex", "[0x10]", false},
        DocumentCase{"NaN", "[NaN]", false}, DocumentCase{"Infinity", "[-Infinity]", false},
        DocumentCase{"SingleQuotes", "['a']", false}, DocumentCase{"Comment", "[1]/*x*/", false},
        DocumentCase{"LineComment", "// x\n[1]", false},
        DocumentCase{"ShortLiteral", "[tru]", false},
        DocumentCase{"FormFeedBeforeDocument", "\f[1]", false},
        DocumentCase{"InvalidUtf8", "[\"\xc3\",\"\xff\"]", false},
        DocumentCase{"OverlongUtf8", "[\"\xc0\x80\"]", false},
        DocumentCase{"EncodedSurrogate", "[\"\xed\xa0\x80\"]", false},
        DocumentCase{"PastLastCodePoint", "[\"\xf4\x90\x80\x80\"]", false},
        DocumentCase{"NonAsciiOutsideString", "[\xc3\xa9]", false},
        // Nesting up to the depth QJsonDocument takes, and past it.
        DocumentCase{"DeepestTaken", QByteArray(1023, '[') + R"({"a":1})" + QByteArray(1023, ']'),
                     true},
        DocumentCase{"TooDeep", QByteArray(1025, '[') + QByteArray(1025, ']'), false},
        DocumentCase{"MillionOpenBrackets", QByteArray(1'000'000, '['), false}),
    brisq::test::byName);

// Random documents of every shape the grammar allows, from a fixed seed.
class Generator {
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    QByteArray document() { return pick(2) ? value(0) : (pick(2) ? object(0) : array(0)); }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QByteArray space() { return QByteArray(" \t\r\n").left(pick(3) == 0 ? pick(5) : 0); }

    QByteArray value(int depth)
    {
        switch (pick(depth < 4 ? 8 : 6)) {
        case 0:
            return string();
        case 1:
            return string();
        case 2:
            return number();
        case 3:
            return number();
        case 4:
            return QByteArray(pick(3) == 0 ? "null" : pick(2) ? "true" : "false");
        case 5:
            return pick(2) ? number() : string();
        case 6:
            return object(depth + 1);
        default:
            return array(depth + 1);
        }
    }

    QByteArray array(int depth)
    {
        QByteArray out = "[" + space();
        const int n = pick(6);
        for (int i = 0; i < n; ++i)
            out += (i ? "," : "") + space() + value(depth) + space();
        return out + "]";
    }

    QByteArray object(int depth)
    {
        static const char *const keys[] = {"id", "starts_at", "status", "service", "é", ""};
        QByteArray out = "{" + space();
        const int n = pick(6);
        for (int i = 0; i < n; ++i) {
            const QByteArray key = pick(3) ? "\"" + QByteArray(keys[pick(6)]) + "\"" : string();
            out += (i ? "," : "") + space() + key + space() + ":" + space() + value(depth);
        }
        return out + space() + "}";
    }

    QByteArray string()
    {
        static const char *const pieces[] = {"a",
                                             "Z",
                                             " ",
                                             "0",
                                             "é",
                                             "ñ",
                                             "中",
                                             "😀",
                                             "\\\"",
                                             "\\\\",
                                             "\\/",
                                             "\\b",
                                             "\\f",
                                             "\\n",
                                             "\\r",
                                             "\\t",
                                             "\\u00e9",
                                             "\\u4E2D",
                                             "\\ud83d\\ude00",
                                             "\\ud83d",
                                             "\\uDE00",
                                             "\\u0000",
                                             "\x7f",
                                             "\xef\xbf\xbd"};
        QByteArray out = "\"";
        const int n = pick(8);
        for (int i = 0; i < n; ++i)
            out += pieces[pick(static_cast<int>(std::size(pieces)))];
        return out + "\"";
    }

    QByteArray digits(int count, bool leadingNonZero)
    {
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += char('0' + (i == 0 && leadingNonZero ? 1 + pick(9) : pick(10)));
        return out;
    }

    QByteArray number()
    {
        QByteArray out = pick(3) == 0 ? "-" : "";
        const int length = pick(4) == 0 ? 1 + pick(25) : 1 + pick(4);
        out += pick(5) == 0 ? QByteArray("0") : digits(length, true);
        if (pick(3) == 0)
            out += "." + digits(1 + pick(pick(4) == 0 ? 20 : 3), false);
        if (pick(4) == 0) {
            out += pick(2) ? "e" : "E";
            out += std::array{"", "+", "-"}[static_cast<std::size_t>(pick(3))];
            // Exponents stay clear of the subnormal range, which the client leaves to Qt.
            out += QByteArray::number(pick(2) ? pick(20) : pick(280));
        }
        return out;
    }

    std::mt19937 m_random;
};

TEST(JsonReaderTest, RandomDocumentsReadAsQJsonDocumentDoes)
{
    Generator generate(20261215);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray body = generate.document();
        ASSERT_TRUE(json::readDirect(body).has_value()) << body.toStdString();
        expectSameAsDocument(body);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(JsonReaderTest, RowsOfOneReplyShareTheirKeys)
{
    QByteArray body = "[";
    for (int i = 0; i < 1000; ++i)
        body += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
                R"(,"service":{"id":7,"name":"Tresses"}})";
    body += "]";
    const QVariantList rows = json::parse(body, QStringLiteral("test")).toList();
    ASSERT_EQ(rows.size(), 1000);
    const auto keyOf = [](const QVariant &row, const QString &key) {
        const QVariantMap map = row.toMap();
        return map.find(key).key();
    };
    const QString id = QStringLiteral("id");
    EXPECT_EQ(keyOf(rows[0], id).constData(), keyOf(rows[999], id).constData());
    // The key of the embedded object is the same string as the row's own.
    EXPECT_EQ(keyOf(rows[0], id).constData(),
              keyOf(rows[999].toMap().value(QStringLiteral("service")), id).constData());
}

} // namespace
