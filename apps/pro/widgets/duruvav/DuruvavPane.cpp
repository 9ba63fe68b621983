#include "apps/pro/widgets/duruvav/DuruvavPane.h"

namespace brisq::app {

const QString DuruvavPane::kRootRoute = QStringLiteral("pane-root");

DuruvavPane::DuruvavPane(QWidget *child, QWidget *parent)
    : ui::Navigator(parent)
    , m_root(child)
{
    // The root page never resolves: pop() refuses the last page, and the pane's destruction
    // ends it with no value. Nobody waits for it.
    addRoute(kRootRoute, [child](const QVariant &) { return child; });
    [[maybe_unused]] auto root = push(kRootRoute);
}

} // namespace brisq::app
