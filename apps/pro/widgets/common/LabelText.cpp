#include "apps/pro/widgets/common/LabelText.h"

#include <QFontInfo>
#include <QLabel>
#include <QtMath>

namespace brisq::app {

QString paragraphHtml(const QString &text, const QFont &font, double lineHeight)
{
    // A percentage line-height in Qt's rich text scales the font's own line spacing (about
    // 1.3 times its size), not the size: the pitch is given in pixels instead.
    const int pitch = qRound(QFontInfo(font).pixelSize() * lineHeight);
    return QStringLiteral("<p style=\"margin:0; line-height:%1px;\">%2</p>")
        .arg(pitch)
        .arg(text.toHtmlEscaped());
}

QString unbreakable(const QString &name)
{
    QString kept = name;
    kept.replace(QLatin1Char(' '), QChar(0x00A0));
    return kept;
}

void setLabelTextColor(QLabel *label, const QColor &color)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

} // namespace brisq::app
