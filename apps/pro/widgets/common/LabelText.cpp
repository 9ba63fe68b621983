#include "apps/pro/widgets/common/LabelText.h"

#include <QLabel>
#include <QtMath>

namespace brisq::app {

QString paragraphHtml(const QString &text, double lineHeight)
{
    return QStringLiteral("<p style=\"margin:0; line-height:%1%;\">%2</p>")
        .arg(qRound(lineHeight * 100))
        .arg(text.toHtmlEscaped());
}

void setLabelTextColor(QLabel *label, const QColor &color)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

} // namespace brisq::app
