#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace brisq::app {

// Rich text for a QLabel: one paragraph of plain text (escaped, never read as markup) with a
// line height given as a multiple of the font size, e.g. paragraphHtml(text, 1.5).
QString paragraphHtml(const QString &text, double lineHeight);

// Paints a label's text in a colour over a transparent background.
void setLabelTextColor(QLabel *label, const QColor &color);

} // namespace brisq::app
