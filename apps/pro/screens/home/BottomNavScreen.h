#pragma once

#include <QWidget>

namespace brisq::app {

// The workspace.
class BottomNavScreen : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavScreen(QWidget *parent = nullptr);
};

} // namespace brisq::app
