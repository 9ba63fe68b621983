#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace brisq::app {

// The compact retry column the splash shows at the foot of its backdrop when the session
// check met network trouble: a white icon, the message, and "Réessayer" / "Reintentar".
class SplashRetryView : public QWidget {
    Q_OBJECT
public:
    explicit SplashRetryView(QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_message; }
    QPushButton *retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    void render();

    QLabel *m_message;
    QPushButton *m_retry;
};

} // namespace brisq::app
