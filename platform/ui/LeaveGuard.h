#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace brisq::ui {

// The question a page (a route or the content of a layer) asks before it is left by the user:
// back, Escape, a tap on the scrim or a drag. It answers true to let it go (for example after
// confirming that unsaved changes may be discarded). Closing a page from code never asks.
using LeaveCheck = std::function<QCoro::Task<bool>()>;

class LeaveGuard {
public:
    // Installs (or replaces) the check of a page; it lives as long as the page.
    static void set(QWidget *page, LeaveCheck check);
    static void clear(QWidget *page);
    static bool has(const QWidget *page);

    // True when the page has no check or its check lets it go. A page destroyed while its
    // check runs counts as left.
    static QCoro::Task<bool> allowsLeaving(QPointer<QWidget> page);
};

} // namespace brisq::ui
