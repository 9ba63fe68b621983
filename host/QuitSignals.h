#pragma once

#include <QObject>

class QSocketNotifier;

namespace brisq::host {

// SIGTERM, SIGINT and SIGHUP (a desktop session ending, Ctrl+C, a closed terminal) ask the
// program to quit the way closing its window does: every window is closed, then the event loop
// ends, so the application tears down in order (the local backend is left, sessions kept).
// The handler only writes one byte to a socket pair; the rest runs on the event loop. One
// instance per process.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // False when the signals cannot be watched (the program then keeps their default action).
    bool isWatching() const { return m_notifier != nullptr; }

private:
    void quitInOrder();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace brisq::host
