#include "platform/plugins/FilePanels.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

namespace brisq::platform {

QCoro::Task<std::optional<QByteArray>> FilePanels::pickImage(QString title, int maxWidth,
                                                             int quality)
{
    QPointer<FilePanels> self(this);
    QStringList filters;
    filters.append(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    const std::optional<QString> path = co_await openFile(std::move(title), filters);
    if (!self || !path)
        co_return std::nullopt;
    co_return prepareImage(*path, maxWidth, quality);
}

std::optional<QByteArray> FilePanels::prepareImage(const QString &path, int maxWidth, int quality)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // honour the camera's orientation
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Image picker: cannot read %s: %s", qPrintable(path),
                 qPrintable(reader.errorString()));
        return std::nullopt;
    }
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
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
    if (!image.save(&buffer, "JPEG", qBound(0, quality, 100)))
        return std::nullopt;
    return bytes;
}

} // namespace brisq::platform
