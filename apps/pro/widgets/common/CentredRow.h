#pragma once

class QHBoxLayout;
class QWidget;

namespace brisq::app {

// A row holding `widget` between two equal stretches, to centre a column whose width is capped
// (a maximum or fixed width) and whose height follows its width (wrapped text). Centring it with
// Qt::AlignHCenter in a vertical box instead measures its height at the box's full width, where
// the text wraps less: the column then gets too little height and cuts its last widgets.
QHBoxLayout *centredRow(QWidget *widget);

} // namespace brisq::app
