#pragma once

#include "platform/ui/OverlayHost.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace brisq::test {

// A shown, active window whose whole area hosts layers.
struct UiTestWindow {
    explicit UiTestWindow(QSize size = {1000, 900})
    {
        window.resize(size);
        host = ui::OverlayHost::install(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    ui::OverlayHost *host = nullptr;
};

// A widget that asks for a fixed size, whatever its contents.
class SizedBox : public QWidget {
public:
    explicit SizedBox(QSize hint, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

} // namespace brisq::test
