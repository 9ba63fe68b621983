#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace brisq::app {

// The texts of the start-up error screen. A transient failure (isTransientNetworkError on the
// failure's text) asks the user to check the connection; any other shows the failure's text.
struct StartupErrorTexts {
    QString title;
    QString message;
    QString button;
};
StartupErrorTexts startupErrorTexts(const QString &failure, bool french);

// The device's language decides, since the market may not be known yet: French for "fr",
// Spanish for any other language.
bool deviceSpeaksFrench();

// Shown alone when start-up failed: on the ink background, centred, a white icon, the title,
// the message and a white "retry" button that calls `retry`. It does not use the message
// catalogue, the theme or the market, none of which may be there.
class StartupErrorScreen : public QWidget {
    Q_OBJECT
public:
    StartupErrorScreen(const QString &failure, std::function<void()> retry,
                       bool french = deviceSpeaksFrench(), QWidget *parent = nullptr);

    static const QColor kInk; // #1B1917

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
