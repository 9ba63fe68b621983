#pragma once

#include <QWidget>

class QLabel;

namespace brisq::app {

class DuruvavGhostButton;

// "/home" until the workspace replaces it: the signed-in professional's name (the account's
// first and last name, else its e-mail address) and a sign-out button.
class BottomNavScreen : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavScreen(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    QLabel *m_caption;
    QLabel *m_name;
    DuruvavGhostButton *m_signOut = nullptr;
};

} // namespace brisq::app
