#include "backend/gateway/storage/MultipartUpload.h"

#include <QFile>
#include <QRegularExpression>

namespace brisq::server::storage {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
// A part's headers, and a text field's value, are small; more is not a form we serve.
constexpr qsizetype kMaxPartHeadBytes = 16 * 1024;
constexpr qsizetype kMaxFieldBytes = 64 * 1024;

// `boundary=` of a multipart Content-Type, quotes removed; empty when none.
QByteArray boundaryOf(const QString &contentType)
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|;)\\s*boundary\\s*=\\s*(?:\"([^\"]{1,70})\"|([^;\\s]{1,70}))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(contentType);
    if (!match.hasMatch())
        return {};
    return (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1)).toLatin1();
}

// A header's parameter (`name="x"` in Content-Disposition); nullopt when absent. Parameters
// are split at the semicolons outside quotes; a quoted value is taken as it stands.
std::optional<QString> dispositionParameter(QByteArrayView header, QByteArrayView name)
{
    qsizetype at = 0;
    while (at < header.size()) {
        qsizetype end = at;
        bool quoted = false;
        while (end < header.size() && (quoted || header[end] != ';')) {
            if (header[end] == '"')
                quoted = !quoted;
            ++end;
        }
        const QByteArrayView parameter = header.sliced(at, end - at).trimmed();
        at = end + 1;
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.first(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView value = parameter.sliced(equals + 1).trimmed();
        if (value.startsWith('"')) {
            value = value.sliced(1);
            const qsizetype close = value.indexOf('"');
            if (close < 0)
                return std::nullopt;
            value = value.first(close);
        } else {
            for (qsizetype i = 0; i < value.size(); ++i)
                if (QChar::isSpace(uchar(value[i]))) {
                    value = value.first(i);
                    break;
                }
        }
        return QString::fromUtf8(value);
    }
    return std::nullopt;
}

// Reads the spooled body forward. What is consumed is only passed over; it is dropped when
// more is read, so each byte is moved at most once whatever the number of parts.
class FormReader {
public:
    FormReader(const QString &path, QByteArray start)
        : m_file(path)
        , m_buffer(std::move(start))
    {
        m_open = m_file.open(QIODevice::ReadOnly);
    }
    bool isOpen() const { return m_open; }
    // What is read and not yet consumed.
    QByteArrayView rest() const { return QByteArrayView(m_buffer).sliced(m_at); }
    void consume(qsizetype bytes) { m_at += bytes; }
    // Reads more; false at the end of the file.
    bool more()
    {
        m_buffer.remove(0, m_at);
        m_at = 0;
        const QByteArray chunk = m_file.read(kChunkBytes);
        m_buffer += chunk;
        return !chunk.isEmpty();
    }

private:
    QFile m_file;
    bool m_open = false;
    QByteArray m_buffer;
    qsizetype m_at = 0; // consumed up to here
};

// Where a part's content goes as it is read.
struct PartSink {
    SpooledBody *file = nullptr; // the file part
    QByteArray *field = nullptr; // a text field
    bool append(QByteArrayView bytes)
    {
        if (file)
            return file->append(bytes);
        if (field) {
            if (field->size() + bytes.size() > kMaxFieldBytes)
                return false;
            field->append(bytes);
        }
        return true;
    }
};

// Passes content to `sink` up to `delimiter`, which is consumed. False when the body ends
// first or the sink refuses.
bool copyUntil(FormReader &reader, const QByteArray &delimiter, PartSink sink)
{
    while (true) {
        const QByteArrayView rest = reader.rest();
        const qsizetype at = rest.indexOf(delimiter);
        if (at >= 0) {
            const bool kept = sink.append(rest.first(at));
            reader.consume(at + delimiter.size());
            return kept;
        }
        // Everything but a tail that may begin the delimiter is content.
        const qsizetype safe = rest.size() - delimiter.size();
        if (safe > 0) {
            if (!sink.append(rest.first(safe)))
                return false;
            reader.consume(safe);
        }
        if (!reader.more())
            return false;
    }
}

// The part's header lines up to the blank line, which is consumed; none when they pass
// kMaxPartHeadBytes or the body ends first.
std::optional<QByteArray> partHead(FormReader &reader)
{
    while (true) {
        const QByteArrayView rest = reader.rest();
        const qsizetype end = rest.indexOf("\r\n\r\n");
        if (end > kMaxPartHeadBytes)
            return std::nullopt;
        if (end >= 0) {
            QByteArray head = rest.first(end).toByteArray();
            reader.consume(end + 4);
            return head;
        }
        if (rest.size() >= kMaxPartHeadBytes + 4 || !reader.more())
            return std::nullopt;
    }
}

QString partHeaderValue(const QByteArray &head, QByteArrayView name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return {};
}

} // namespace

bool isMultipartForm(const QString &contentType)
{
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().compare(
               QLatin1String("multipart/form-data"), Qt::CaseInsensitive) == 0;
}

Expected<MultipartFile, QString> readMultipartUpload(const QString &contentType,
                                                     const SpooledBody &upload,
                                                     const QString &folder)
{
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty())
        return QStringLiteral("the multipart form has no boundary");
    const QByteArray delimiter = "\r\n--" + boundary;
    // The first delimiter may open the body without a line break before it.
    FormReader reader(upload.path(), QByteArrayLiteral("\r\n"));
    if (!reader.isOpen())
        return QStringLiteral("the upload cannot be read");
    if (!copyUntil(reader, delimiter, PartSink{}))
        return QStringLiteral("the multipart form has no part");

    MultipartFile out;
    QByteArray cacheControl;
    for (int parts = 0;; ++parts) {
        while (reader.rest().size() < 2 && reader.more()) {
        }
        if (reader.rest().startsWith("--"))
            break; // the closing delimiter
        if (!reader.rest().startsWith("\r\n"))
            return QStringLiteral("the multipart form is malformed");
        if (parts == kMaxFormParts)
            return QStringLiteral("the multipart form has more than %1 parts").arg(kMaxFormParts);
        reader.consume(2);
        const std::optional<QByteArray> head = partHead(reader);
        if (!head)
            return QStringLiteral("a part of the multipart form has headers over %1 bytes or no "
                                  "end to them")
                .arg(kMaxPartHeadBytes);
        const QByteArray disposition = partHeaderValue(*head, "content-disposition").toUtf8();
        const std::optional<QString> name = dispositionParameter(disposition, "name");
        const bool isFile = dispositionParameter(disposition, "filename").has_value();
        PartSink sink;
        SpooledBodyPtr file;
        if (isFile && !out.spooled) {
            file = SpooledBody::create(folder);
            if (!file)
                return QStringLiteral("the upload cannot be stored");
            sink.file = file.get();
            out.contentType = partHeaderValue(*head, "content-type");
        } else if (!isFile && name == QLatin1String("cacheControl")) {
            sink.field = &cacheControl;
        }
        if (!copyUntil(reader, delimiter, sink))
            return QStringLiteral("a part of the multipart form is cut short or too large");
        if (file) {
            if (!file->finish())
                return QStringLiteral("the upload cannot be stored");
            out.spooled = std::move(file);
        }
    }
    if (!out.spooled)
        return QStringLiteral("the multipart form holds no file");
    out.cacheControl = QString::fromUtf8(cacheControl);
    return out;
}

} // namespace brisq::server::storage
