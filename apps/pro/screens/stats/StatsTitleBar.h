#pragma once

class QHBoxLayout;
class QLabel;
class QWidget;

namespace brisq::app::statsui {

// The bar of a statistics screen: the back button (which pops the page's navigator), the
// centred title, and the back button's width again on the right, taken by `trailing` when
// there is one (a refresh action).
QHBoxLayout *titleBar(QWidget *page, QLabel *title, QWidget *trailing = nullptr);

} // namespace brisq::app::statsui
