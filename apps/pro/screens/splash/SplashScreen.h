#pragma once

#include <QWidget>

namespace brisq::app {

// The initial route: decides, over the animated backdrop, where the user goes.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);
};

} // namespace brisq::app
