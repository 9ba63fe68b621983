#pragma once

#include <QVariant>
#include <QWidget>

namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

// The root of the signed-in-or-not application: the one root navigator with the named
// routes, over the window's overlay area. Made once start-up has succeeded (the market holder
// is installed in AppProviders by then).
class AppRoot : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(QWidget *parent = nullptr);
    // Tests start on another route than "/splash".
    AppRoot(const QString &initialRoute, const QVariant &argument, QWidget *parent = nullptr);

    ui::Navigator *navigator() const { return m_navigator; }

private:
    ui::Navigator *m_navigator;
};

} // namespace brisq::app
