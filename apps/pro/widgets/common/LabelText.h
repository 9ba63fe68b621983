#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;

namespace brisq::app {

// Rich text for a QLabel: one paragraph of plain text (escaped, never read as markup) whose
// lines are `lineHeight` times the font's size apart, as the design gives line heights
// (15 px × 1.55 is a 23-pixel pitch). Pass the label's own font.
QString paragraphHtml(const QString &text, const QFont &font, double lineHeight);

// A name kept on one line when a paragraph wraps ("Côte d'Ivoire", "Costa Rica"): its spaces
// become no-break spaces.
QString unbreakable(const QString &name);

// Paints a label's text in a colour over a transparent background.
void setLabelTextColor(QLabel *label, const QColor &color);

} // namespace brisq::app
