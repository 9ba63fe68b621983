#pragma once

#include <QWidget>

namespace brisq::app {

// The seven-page introduction for a new professional.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingScreen(QWidget *parent = nullptr);
};

} // namespace brisq::app
