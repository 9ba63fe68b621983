#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace brisq::gallery {

// A plain page behind the layers: a title and a few lines, so that the scrim shows over
// something.
QWidget *backdropPage(QWidget *window);

// A small block of content for sheets, panels and popups: a title, a paragraph, a button.
QWidget *sampleContent(const QString &title, const QString &text, const QString &button);

} // namespace brisq::gallery
