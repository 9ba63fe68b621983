/*
 * Builds the image pickers on top of a subclass's openFile and openFiles panels. Each chosen path
 * goes through prepareImage, which reads the file with its orientation applied, scales it down,
 * flattens transparency onto white and encodes it as JPEG. The default openFiles asks for a single
 * file and wraps it in a list.
 */
#include "platform/plugins/FilePanels.h"

#include "platform/plugins/DesktopTexts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

namespace brisq::platform {

namespace {

QStringList imageFilters()
{
    return {desktopText("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)",
                        "Imágenes (*.png *.jpg *.jpeg *.webp *.gif *.bmp)")};
}

} // namespace

QCoro::Task<std::optional<QByteArray>> FilePanels::pickImage(QString title, int maxWidth,
                                                             int quality)
{
    // The panel awaits user input, during which this object may be destroyed; the QPointer then
    // reads null and the call answers none without touching it.
    QPointer<FilePanels> self(this);
    const std::optional<QString> path = co_await openFile(std::move(title), imageFilters());
    if (!self || !path)
        co_return std::nullopt;
    co_return prepareImage(*path, maxWidth, quality);
}

QCoro::Task<QStringList> FilePanels::openFiles(QString title, QStringList nameFilters)
{
    const std::optional<QString> one = co_await openFile(std::move(title), std::move(nameFilters));
    co_return one ? QStringList(*one) : QStringList();
}

QCoro::Task<QList<PickedImage>> FilePanels::pickImages(QString title, QSize maxSize, int quality)
{
    QPointer<FilePanels> self(this);
    const QStringList paths = co_await openFiles(std::move(title), imageFilters());
    QList<PickedImage> picked;
    if (!self)
        co_return picked;
    // An unreadable file still appears, with its name and no bytes, so the list keeps the order of
    // the choice.
    for (const QString &path : paths)
        picked.append({QFileInfo(path).fileName(),
                       prepareImage(path, maxSize.width(), quality, maxSize.height())});
    co_return picked;
}

std::optional<QByteArray> FilePanels::prepareImage(const QString &path, int maxWidth, int quality,
                                                   int maxHeight)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // honour the camera's orientation
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Image picker: cannot read %s: %s", qPrintable(path),
                 qPrintable(reader.errorString()));
        return std::nullopt;
    }
    // Width is bounded first, then height, each keeping the aspect ratio: 4000x3000 with limits
    // 1000 and 500 becomes 1000x750, then about 667x500.
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    if (maxHeight > 0 && image.height() > maxHeight)
        image = image.scaledToHeight(maxHeight, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) // JPEG has no transparency: flatten onto white
        image = [&] {
            QImage flat(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, image);
            return flat;
        }();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality outside 0-100 is clamped, so 150 encodes at 100; a failed encode answers none.
    if (!image.save(&buffer, "JPEG", qBound(0, quality, 100)))
        return std::nullopt;
    return bytes;
}

} // namespace brisq::platform
