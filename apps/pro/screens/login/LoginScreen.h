#pragma once

#include <QWidget>

namespace brisq::app {

// E-mail and password sign-in of a professional. `sessionExpired` shows the expired-session
// notice once the screen is on screen.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(bool sessionExpired = false, QWidget *parent = nullptr);
};

} // namespace brisq::app
