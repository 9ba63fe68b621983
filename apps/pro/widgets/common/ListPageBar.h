#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace brisq::app {

// A list page's bar: back (pops the page's navigator), the centred title (object name
// "listPageTitle") and, when the page has one, its refresh action (else as much room).
QWidget *listPageBar(QWidget *page, const QString &title, std::function<void()> refresh = {});

} // namespace brisq::app
