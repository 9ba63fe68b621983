#pragma once

#include "apps/pro/theme/ShareCardStyles.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace brisq::app {

// The card's type: one face (the options' font identifier: "serif", "mono", anything else the
// sans face), sizes in the card's logical pixels whatever the device's resolution, unhinted so
// that text lays out alike at every scale.
class CardTypography {
public:
    CardTypography(const QString &fontId, const QPaintDevice *device);

    QFont font(const st::CardTextStyle &style) const;
    // A font of the icon face at a pixel size.
    QFont iconFont(double size) const;
    QFontMetricsF metrics(const QFont &font) const;
    const QPaintDevice *device() const { return m_device; }

    // The height of one line of the style (its line height, or the font's own).
    double lineHeight(const st::CardTextStyle &style) const;
    // The width of the text in the style (letter spacing included).
    double width(const st::CardTextStyle &style, const QString &text) const;
    // The text cut with an ellipsis to fit the width.
    QString elided(const st::CardTextStyle &style, const QString &text, double width) const;

    // One line with its box's top-left corner at `topLeft`, in the colour (taken at the
    // style's opacity when that is below 1).
    void drawLine(QPainter &painter, const st::CardTextStyle &style, QPointF topLeft,
                  const QString &text, const QColor &ink) const;

private:
    const QPaintDevice *m_device;
    QString m_family;
    double m_pointsPerPixel;
};

} // namespace brisq::app
