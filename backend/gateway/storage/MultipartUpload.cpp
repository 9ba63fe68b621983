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

// A header's parameter (`name="x"` in Content-Disposition); nullopt when absent.
std::optional<QString> dispositionParameter(const QString &header, const QString &name)
{
    const QRegularExpression pattern(
        QStringLiteral("(?:^|;)\\s*%1\\s*=\\s*(?:\"([^\"]*)\"|([^;\\s]*))")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(header);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

// Reads the spooled body forward, keeping only what is not yet consumed.
class FormReader {
public:
    explicit FormReader(const QString &path)
        : m_file(path)
    {
        m_open = m_file.open(QIODevice::ReadOnly);
    }
    bool isOpen() const { return m_open; }
    // Reads more; false at the end of the file.
    bool more()
    {
        const QByteArray chunk = m_file.read(kChunkBytes);
        m_buffer += chunk;
        return !chunk.isEmpty();
    }
    QByteArray &buffer() { return m_buffer; }

private:
    QFile m_file;
    bool m_open = false;
    QByteArray m_buffer;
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
        QByteArray &buffer = reader.buffer();
        const qsizetype at = buffer.indexOf(delimiter);
        if (at >= 0) {
            const bool kept = sink.append(QByteArrayView(buffer).first(at));
            buffer.remove(0, at + delimiter.size());
            return kept;
        }
        // Everything but a tail that may begin the delimiter is content.
        const qsizetype safe = buffer.size() - delimiter.size();
        if (safe > 0) {
            if (!sink.append(QByteArrayView(buffer).first(safe)))
                return false;
            buffer.remove(0, safe);
        }
        if (!reader.more())
            return false;
    }
}

// The part's header lines up to the blank line, which is consumed.
std::optional<QByteArray> partHead(FormReader &reader)
{
    while (true) {
        QByteArray &buffer = reader.buffer();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            return head;
        }
        if (buffer.size() > kMaxPartHeadBytes || !reader.more())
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
    FormReader reader(upload.path());
    if (!reader.isOpen())
        return QStringLiteral("the upload cannot be read");
    const QByteArray delimiter = "\r\n--" + boundary;
    // The first delimiter may open the body without a line break before it.
    reader.buffer() = "\r\n";
    if (!copyUntil(reader, delimiter, PartSink{}))
        return QStringLiteral("the multipart form has no part");

    MultipartFile out;
    QByteArray cacheControl;
    while (true) {
        while (reader.buffer().size() < 2 && reader.more()) {
        }
        if (reader.buffer().startsWith("--"))
            break; // the closing delimiter
        if (!reader.buffer().startsWith("\r\n"))
            return QStringLiteral("the multipart form is malformed");
        reader.buffer().remove(0, 2);
        const std::optional<QByteArray> head = partHead(reader);
        if (!head)
            return QStringLiteral("a part of the multipart form has no end to its headers");
        const QString disposition = partHeaderValue(*head, "content-disposition");
        const std::optional<QString> name = dispositionParameter(disposition, QStringLiteral("name"));
        const bool isFile = dispositionParameter(disposition, QStringLiteral("filename")).has_value();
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
