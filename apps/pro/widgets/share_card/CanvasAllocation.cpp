#include "apps/pro/widgets/share_card/CanvasAllocation.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <cstdint>

namespace brisq::app {

namespace {

#ifdef Q_OS_LINUX
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// A mapping with room to start on a 2 MiB boundary; the image is released with it.
struct HugePageMapping {
    void *start = nullptr;
    std::size_t length = 0;
};

void unmapCanvas(void *info)
{
    auto *mapping = static_cast<HugePageMapping *>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// Fresh anonymous memory reads as zeros: transparent in premultiplied ARGB, so no fill.
QImage hugePageCanvas(QSize pixels)
{
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(pixels.height());
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t length = rounded + kHugePage;
    void *start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return {};
    auto *aligned = reinterpret_cast<uchar *>(
        (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) / kHugePage * kHugePage);
    // Only a hint: without transparent huge pages the memory comes in ordinary pages.
    madvise(aligned, rounded, MADV_HUGEPAGE);
    auto *mapping = new HugePageMapping{start, length};
    QImage image(aligned, pixels.width(), pixels.height(), bytesPerLine,
                 QImage::Format_ARGB32_Premultiplied, &unmapCanvas, mapping);
    if (image.isNull())
        unmapCanvas(mapping);
    return image;
}
#endif

} // namespace

QImage allocateTransparentCanvas(QSize pixels)
{
    if (pixels.isEmpty())
        return {};
#ifdef Q_OS_LINUX
    QImage mapped = hugePageCanvas(pixels);
    if (!mapped.isNull())
        return mapped;
#endif
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

} // namespace brisq::app
