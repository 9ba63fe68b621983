#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace brisq::app {

// The small upper-case label above a block of the sharing sheets ("SERVICE", "FORMAT", ...).
QLabel *sharingBlockLabel(const QString &text, QWidget *parent);

} // namespace brisq::app
