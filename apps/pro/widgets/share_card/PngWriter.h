#pragma once

// A PNG writer made for the shared images: 8-bit RGBA, no row filter, zlib's fastest level,
// the rows cut into horizontal bands deflated on several threads at once and joined into one
// zlib stream. Qt's writer lets libpng try every row filter on every row, which alone costs
// more than the image's drawing; flat colours and repeated rows compress well without them.
// The file is a plain PNG any reader opens.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace brisq::app {

// The most bands an image is cut into.
inline constexpr int kPngMaxBands = 4;

// The image as PNG bytes (straight alpha, as PNG wants it); none when zlib failed. The rows are
// cut into at most `bands` bands (fewer on a small image or machine), one deflated on the calling
// thread and each other on a thread of its own; 1 keeps the whole work on the calling thread.
std::optional<QByteArray> writeFastPng(const QImage &image, int bands = kPngMaxBands);

} // namespace brisq::app
