#pragma once

// Pieces both relation forms are built from: the scrolling column of a form and the framed
// privacy notice.
#include <QScrollArea>

class QVBoxLayout;

namespace brisq::app::relation {

// Makes the area scroll a column in the form's padding and gaps; the column is given back.
QVBoxLayout *formColumn(QScrollArea *area);

// "Vous choisissez une porte, jamais des personnes. ...": a lock in a frame beside the text.
QWidget *blindNotice(QWidget *parent);

} // namespace brisq::app::relation
