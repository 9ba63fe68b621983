#pragma once

#include <QObject>

class QApplication;

namespace brisq::host {

// The application-level behaviour of the program, and nothing of the application itself:
// closing the last (main) window quits.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QApplication *application);

    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    // The window's frame is restored on the next launch (see MainFlutterWindow).
    static bool applicationSupportsSecureRestorableState() { return true; }
};

} // namespace brisq::host
