#pragma once

#include <QWidget>

class QLabel;

namespace brisq::app {

// "/notifications" until the notification list replaces it: a title and a back action.
class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsScreen(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    QLabel *m_title;
};

} // namespace brisq::app
