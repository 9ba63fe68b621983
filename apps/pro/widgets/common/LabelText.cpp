#include "apps/pro/widgets/common/LabelText.h"

#include "shared_lib/widgets/LinePitch.h"

#include <QLabel>

namespace brisq::app {

QString paragraphHtml(const QString &text, const QFont &font, double lineHeight)
{
    return QStringLiteral("<p style=\"margin:0; %1\">%2</p>")
        .arg(shared::lineHeightCss(font, lineHeight), text.toHtmlEscaped());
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
