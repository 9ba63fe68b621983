#include "shared_lib/widgets/LinePitch.h"

#include <QFontInfo>
#include <QtMath>

namespace brisq::shared {

QString lineHeightCss(const QFont &font, double lineHeight)
{
    return QStringLiteral("line-height:%1px;")
        .arg(qRound(QFontInfo(font).pixelSize() * lineHeight));
}

} // namespace brisq::shared
