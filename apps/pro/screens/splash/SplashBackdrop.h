#pragma once

#include <QWidget>

namespace brisq::app {

// The animated backdrop of the splash and of the start-up loading screen.
class SplashBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit SplashBackdrop(QWidget *parent = nullptr);
};

} // namespace brisq::app
