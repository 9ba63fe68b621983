#pragma once

#include <QVariant>
#include <QWidget>

namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

class SessionExpiryListener;

// The root of the application once start-up has succeeded (the market holder is installed in
// AppProviders by then): the one root navigator with the named routes, over the window's
// overlay area, with the application-wide tap-to-unfocus, the locale of the market (fr_CI or
// es_CR, following every change) and the session-expiry listener for as long as it lives.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(QWidget *parent = nullptr);
    // Tests start on another route than "/splash".
    AppRoot(const QString &initialRoute, const QVariant &argument, QWidget *parent = nullptr);

    ui::Navigator *navigator() const { return m_navigator; }
    // Null without a backend client (the gallery).
    SessionExpiryListener *sessionListener() const { return m_sessionListener; }

private:
    void followMarketLocale();
    void markStartupFrames();

    ui::Navigator *m_navigator;
    SessionExpiryListener *m_sessionListener = nullptr;
};

} // namespace brisq::app
