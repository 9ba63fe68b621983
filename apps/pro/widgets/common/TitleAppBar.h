#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace brisq::app {

// A page's app bar on the surface: a back button when `onBack` is given, then the title on one
// line (cut with an ellipsis); a line under it (st::deposits).
QWidget *titleAppBar(const QString &title, std::function<void()> onBack = {},
                     QWidget *parent = nullptr);

} // namespace brisq::app
