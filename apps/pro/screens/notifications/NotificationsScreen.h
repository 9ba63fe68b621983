#pragma once

#include <QWidget>

namespace brisq::app {

// The notification list.
class NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsScreen(QWidget *parent = nullptr);
};

} // namespace brisq::app
