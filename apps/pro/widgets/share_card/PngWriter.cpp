/*
 * Encodes an image as a PNG in these steps. The image is converted to premultiplied ARGB. Its rows
 * are split into horizontal bands, each deflated raw on its own thread. Every band except the last
 * ends with a sync flush, so the outputs concatenate into one deflate stream. The stream gets the
 * zlib header in front and, behind it, an Adler-32 combined from the per-band checksums. The
 * result is then wrapped in IHDR, IDAT and IEND chunks after the signature. If any band fails, the
 * whole write returns none.
 */
#include "apps/pro/widgets/share_card/PngWriter.h"

#include <QRgb>
#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <vector>

namespace brisq::app {

namespace {

constexpr std::array<uchar, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Bands never get fewer than this many rows: a 100-row image gives 100 / 64 = 1 band, and any
// image under 128 rows is deflated in one piece.
constexpr int kMinRowsPerBand = 64;
constexpr uchar kNoFilter = 0;
// zlib's header for a 32 KiB window and the fastest level (RFC 1950: a multiple of 31).
constexpr std::array<uchar, 2> kZlibHeader{0x78, 0x01};

// PNG lengths, dimensions, CRCs and the zlib trailer all store the most significant byte first.
void appendBigEndian(QByteArray &out, quint32 value)
{
    const std::array<char, 4> bytes{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes.data(), bytes.size());
}

void appendChunk(QByteArray &out, const char (&type)[5], const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    // The CRC covers the chunk type and data but not the length, so it starts at the offset where
    // the type was written.
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    // crc32 called with a null buffer returns the starting value, which the next call continues
    // from.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef *>(out.constData() + typeAt), size_t(4 + data.size()));
    appendBigEndian(out, quint32(crc));
}

// One row as PNG stores it: the filter byte, then R, G, B, A with straight alpha.
void straightRow(const QImage &image, int y, uchar *out)
{
    *out++ = kNoFilter;
    // Reads 32-bit QRgb words directly, which relies on writeFastPng having converted the image to
    // premultiplied ARGB.
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        // Undoes premultiplication, because PNG stores straight alpha; a fully transparent pixel
        // comes out as zero in all four channels.
        const QRgb pixel = qUnpremultiply(pixels[x]);
        *out++ = uchar(qRed(pixel));
        *out++ = uchar(qGreen(pixel));
        *out++ = uchar(qBlue(pixel));
        *out++ = uchar(qAlpha(pixel));
    }
}

// A band of rows deflated raw, ending on a byte boundary (the last band ends the stream), and
// the Adler-32 of its uncompressed bytes.
struct Band {
    QByteArray deflated;
    uLong adler = 0;
    // The uncompressed byte count, which adler32_combine needs to join this band's checksum onto
    // those before it.
    size_t length = 0;
    // Stays false unless every row went in and deflate returned the status expected for its flush.
    bool ok = false;
};

Band deflateBand(const QImage &image, int firstRow, int endRow, bool last)
{
    Band band;
    z_stream stream{};
    // Negative window bits give raw deflate with no header or trailer of its own, so the bands can
    // sit back to back under the single zlib header and checksum that writeFastPng adds.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    const size_t rowBytes = 1 + size_t(image.width()) * 4;
    std::vector<uchar> row(rowBytes);
    band.adler = adler32(0L, Z_NULL, 0);
    // Sized to deflateBound of the whole band plus 64 bytes, and never drained during the loop.
    band.deflated.resize(qsizetype(deflateBound(&stream, uLong(rowBytes * size_t(endRow - firstRow)))) + 64);
    stream.next_out = reinterpret_cast<Bytef *>(band.deflated.data());
    stream.avail_out = uInt(band.deflated.size());
    bool ok = true;
    for (int y = firstRow; y < endRow && ok; ++y) {
        straightRow(image, y, row.data());
        band.adler = adler32_z(band.adler, row.data(), rowBytes);
        band.length += rowBytes;
        stream.next_in = row.data();
        stream.avail_in = uInt(rowBytes);
        const bool lastRow = y + 1 == endRow;
        // Rows inside a band use no flush. The last row of a middle band uses a sync flush, which
        // ends on a byte boundary without closing the stream. Only the last row of the last band
        // finishes the stream.
        const int flush = !lastRow ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int status = deflate(&stream, flush);
        // The output holds the bound of everything, so every row is taken whole.
        ok = stream.avail_in == 0 && (flush == Z_FINISH ? status == Z_STREAM_END : status == Z_OK);
    }
    // Trimmed to the bytes actually written. On failure the bytes are kept, but ok is false, so
    // writeFastPng discards the whole image.
    band.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    band.ok = ok;
    return band;
}

} // namespace

std::optional<QByteArray> writeFastPng(const QImage &source, int maxBands)
{
    // Copies only when the format differs; otherwise the source is used as it is.
    const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    const int height = image.height();
    // For example, 16 cores, 1,575 rows and maxBands 4 give min(16, 24, 4) = 4 bands. The clamp
    // keeps at least one band for short images, a zero or negative maxBands, or a zero thread
    // count, and never more than kPngMaxBands.
    const int bands = std::clamp(
        std::min({QThread::idealThreadCount(), height / kMinRowsPerBand, maxBands}), 1, kPngMaxBands);
    std::vector<std::future<Band>> running;
    for (int i = 0; i < bands; ++i) {
        // Computed in 64 bits so that height × i cannot overflow. With 1,575 rows in 4 bands the
        // boundaries are 0, 393, 787, 1181 and 1575, so the bands meet exactly with no row lost or
        // repeated.
        const int first = int(qint64(height) * i / bands);
        const int end = int(qint64(height) * (i + 1) / bands);
        // The last band is deferred, so it runs on the calling thread when its result is taken
        // below; with a single band, nothing leaves the calling thread. The image is passed by
        // reference and stays alive, because every future is joined before the function returns.
        running.push_back(std::async(i + 1 == bands ? std::launch::deferred : std::launch::async,
                                     &deflateBand, std::cref(image), first, end, i + 1 == bands));
    }
    std::vector<Band> done;
    for (std::future<Band> &band : running)
        done.push_back(band.get());

    QByteArray idat(reinterpret_cast<const char *>(kZlibHeader.data()), kZlibHeader.size());
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Band &band : done) {
        // One failed band loses the whole image, since its stream could not be joined to the rest.
        if (!band.ok)
            return std::nullopt;
        idat.append(band.deflated);
        // Joins each band's checksum using only its length, giving the Adler-32 of all rows
        // without reading them again.
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    // The Adler-32 after the last deflate bytes closes the zlib stream inside IDAT.
    appendBigEndian(idat, quint32(adler));

    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(height));
    header.append(char(8)); // bits per channel
    header.append(char(6)); // RGBA
    header.append(char(0)); // deflate
    header.append(char(0)); // adaptive filtering (each row says its filter)
    header.append(char(0)); // not interlaced

    QByteArray png(reinterpret_cast<const char *>(kPngSignature.data()), kPngSignature.size());
    // The 64 extra bytes cover the three chunks' length, type and CRC fields (36 bytes) and the
    // 13-byte IHDR body.
    png.reserve(png.size() + idat.size() + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", idat);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace brisq::app
