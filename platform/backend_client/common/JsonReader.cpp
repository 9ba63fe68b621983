#include "platform/backend_client/common/JsonReader.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace brisq::backend::json {

namespace {

// QJsonDocument refuses documents with more nested arrays and objects than this.
constexpr int maxDepth = 1024;

// Thrown where the reader leaves the document to QJsonDocument.
struct NotDirect {};

class Reader {
public:
    Reader(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    {
    }

    QVariant document()
    {
        skipSpace();
        if (m_p == m_end)
            throw NotDirect{}; // an empty body is the caller's
        QVariant value = readValue(0);
        skipSpace();
        if (m_p != m_end)
            throw NotDirect{};
        return value;
    }

private:
    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    char peek() const
    {
        if (m_p == m_end)
            throw NotDirect{};
        return *m_p;
    }

    void expect(std::string_view word)
    {
        if (m_end - m_p < static_cast<std::ptrdiff_t>(word.size()) ||
            std::string_view(m_p, word.size()) != word)
            throw NotDirect{};
        m_p += word.size();
    }

    QVariant readValue(int depth)
    {
        switch (peek()) {
        case '{':
            return readObject(depth + 1);
        case '[':
            return readArray(depth + 1);
        case '"':
            return readString();
        case 't':
            expect("true");
            return true;
        case 'f':
            expect("false");
            return false;
        case 'n':
            expect("null");
            return QVariant::fromValue(nullptr);
        default:
            return readNumber();
        }
    }

    // Past the opening bracket; true when the container is empty (its closing bracket read).
    bool open(int depth, char close)
    {
        if (depth > maxDepth)
            throw NotDirect{};
        ++m_p;
        skipSpace();
        if (peek() != close)
            return false;
        ++m_p;
        return true;
    }

    // After a member: true past the closing bracket, false past a comma.
    bool closed(char close)
    {
        skipSpace();
        const char c = peek();
        ++m_p;
        if (c != close && c != ',')
            throw NotDirect{};
        return c == close;
    }

    QVariant readArray(int depth)
    {
        QVariantList list;
        if (open(depth, ']'))
            return list;
        do {
            skipSpace();
            list.append(readValue(depth));
        } while (!closed(']'));
        return list;
    }

    QVariant readObject(int depth)
    {
        QVariantMap map;
        if (open(depth, '}'))
            return map;
        do {
            skipSpace();
            if (peek() != '"')
                throw NotDirect{};
            const QString key = readKey();
            skipSpace();
            if (peek() != ':')
                throw NotDirect{};
            ++m_p;
            skipSpace();
            // Inserting again replaces: the last of duplicate keys wins, as in QJsonDocument.
            map.insert(key, readValue(depth));
        } while (!closed('}'));
        return map;
    }

    // The bytes between the quotes, m_p left past the closing quote; `escaped` tells whether
    // they hold a backslash. Control characters are left to QJsonDocument.
    std::string_view scanString(bool &escaped)
    {
        const char *start = ++m_p; // past '"'
        bool ascii = true;
        escaped = false;
        for (;;) {
            if (m_p == m_end)
                throw NotDirect{};
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"')
                break;
            if (c == '\\') {
                escaped = true;
                if (++m_p == m_end)
                    throw NotDirect{};
            } else if (c < 0x20) {
                throw NotDirect{};
            } else if (c >= 0x80) {
                ascii = false;
            }
            ++m_p;
        }
        const std::string_view bytes(start, static_cast<std::size_t>(m_p - start));
        ++m_p; // past '"'
        if (!ascii && !validUtf8(bytes))
            throw NotDirect{};
        return bytes;
    }

    QString readKey()
    {
        bool escaped = false;
        const std::string_view bytes = scanString(escaped);
        if (escaped)
            return unescape(bytes);
        // Rows repeat the same keys: one QString per distinct key, shared by every row.
        auto it = m_keys.find(bytes);
        if (it == m_keys.end())
            it = m_keys.emplace(bytes, plain(bytes)).first;
        return it->second;
    }

    QVariant readString()
    {
        bool escaped = false;
        const std::string_view bytes = scanString(escaped);
        return escaped ? unescape(bytes) : plain(bytes);
    }

    // An empty JSON string is an empty, not a null, QString.
    static QString plain(std::string_view bytes)
    {
        if (bytes.empty())
            return QString(QLatin1StringView(""));
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Each \uXXXX is one UTF-16 unit, kept as it is: a pair makes one character, a lone
    // surrogate stays, as QJsonDocument keeps it.
    static QString unescape(std::string_view bytes)
    {
        QString out;
        out.reserve(static_cast<qsizetype>(bytes.size()));
        std::size_t i = 0;
        while (i < bytes.size()) {
            std::size_t run = i;
            while (run < bytes.size() && bytes[run] != '\\')
                ++run;
            if (run > i)
                out += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(run - i));
            if (run == bytes.size())
                break;
            const char e = bytes[run + 1]; // scanString saw a byte after every backslash
            i = run + 2;
            // The escapes of one character: \" \\ \/ \b \f \n \r \t.
            constexpr std::string_view escapes = "\"\\/bfnrt";
            constexpr std::string_view escaped = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = escapes.find(e); k != std::string_view::npos) {
                out += QLatin1Char(escaped[k]);
                continue;
            }
            if (e != 'u' || bytes.size() - i < 4)
                throw NotDirect{};
            char16_t unit = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const int d = hexDigit(bytes[i + k]);
                if (d < 0)
                    throw NotDirect{};
                unit = static_cast<char16_t>(unit * 16 + d);
            }
            out += QChar(unit);
            i += 4;
        }
        if (out.isNull())
            return plain({});
        return out;
    }

    // Well-formed UTF-8 only (no overlong forms, no encoded surrogates, nothing past U+10FFFF).
    static bool validUtf8(std::string_view bytes)
    {
        const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
        const auto *end = s + bytes.size();
        const auto cont = [](unsigned char c) { return (c & 0xC0) == 0x80; };
        while (s != end) {
            const unsigned char c = *s;
            if (c < 0x80) {
                ++s;
                continue;
            }
            int extra = 0;
            unsigned char lo = 0x80;
            unsigned char hi = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                extra = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                extra = 2;
                if (c == 0xE0)
                    lo = 0xA0;
                else if (c == 0xED)
                    hi = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                extra = 3;
                if (c == 0xF0)
                    lo = 0x90;
                else if (c == 0xF4)
                    hi = 0x8F;
            } else {
                return false;
            }
            if (end - s <= extra || s[1] < lo || s[1] > hi)
                return false;
            for (int k = 2; k <= extra; ++k)
                if (!cont(s[k]))
                    return false;
            s += extra + 1;
        }
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Numbers as QJsonDocument gives them: an integer that fits 64 bits is exact; any other
    // number is read as the nearest double, which is again an integer when it is integral and
    // within 64 bits ("1.0", "1e3", "-0"). Overflow and underflow to zero or subnormals are left
    // to QJsonDocument.
    QVariant readNumber()
    {
        const char *start = m_p;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            throw NotDirect{};
        bool nonZeroDigit = false;
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
            nonZeroDigit = true;
        }
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                throw NotDirect{};
            for (; m_p != m_end && isDigit(*m_p); ++m_p)
                nonZeroDigit = nonZeroDigit || *m_p != '0';
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                throw NotDirect{};
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        if (integer) {
            qlonglong n = 0;
            const auto [end, ec] = std::from_chars(start, m_p, n);
            if (ec == std::errc() && end == m_p)
                return n;
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(start, m_p, d);
        if (ec != std::errc() || end != m_p || !std::isfinite(d))
            throw NotDirect{};
        if (d == 0 ? nonZeroDigit : std::fabs(d) < DBL_MIN)
            throw NotDirect{};
        constexpr double twoTo63 = 9223372036854775808.0;
        if (d >= -twoTo63 && d < twoTo63 && std::trunc(d) == d)
            return static_cast<qlonglong>(d);
        return d;
    }

    const char *m_p;
    const char *m_end;
    std::unordered_map<std::string_view, QString> m_keys;
};

} // namespace

std::optional<QVariant> readDirect(QByteArrayView bytes)
{
    try {
        return Reader(bytes.data(), bytes.data() + bytes.size()).document();
    } catch (const NotDirect &) {
        return std::nullopt;
    }
}

} // namespace brisq::backend::json
