#pragma once

#include <QString>

class QFont;

namespace brisq::shared {

// The CSS line height of rich text whose lines are `lineHeight` times the font's size apart,
// as the design gives line heights (15 px × 1.55 is "line-height:23px;"). A percentage
// line-height in Qt's rich text scales the font's own line spacing (about 1.3 times its
// size), not its size, so the pitch is given in pixels. Pass the label's own font.
QString lineHeightCss(const QFont &font, double lineHeight);

} // namespace brisq::shared
