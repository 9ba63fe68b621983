#pragma once

// The sample pages the share card's tests draw: a salon's day of half-hour slots.
#include "apps/pro/widgets/share_card/ShareCardContent.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTime>

namespace brisq::test {

// `count` slots from 09:00, every 30 minutes.
inline QStringList sampleSlots(int count)
{
    QStringList slots;
    for (int i = 0; i < count; ++i)
        slots << QTime(9, 0).addSecs(i * 30 * 60).toString(QStringLiteral("HH:mm"));
    return slots;
}

inline app::ShareCardContent sampleCard(const shared::AvailabilityShareOptions &options, int slots)
{
    app::ShareCardContent content;
    content.slotLabels = sampleSlots(slots);
    content.title = QStringLiteral("Duruvav du Centre");
    content.dateLabel = QStringLiteral("Mardi 15 décembre");
    content.serviceName = QStringLiteral("Coupe & brushing");
    content.providerLabel = QStringLiteral("Awa");
    content.options = options;
    return content;
}

// A small photo: a diagonal two-colour picture, as PNG bytes.
inline QByteArray sampleLogo()
{
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0xC0, 0x8A, 0x2C));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x22, 0x50, 0x3F));
    painter.drawPolygon(QPolygon({QPoint(0, 48), QPoint(64, 0), QPoint(64, 48)}));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace brisq::test
