#pragma once

#include "platform/ui/Navigator.h"

namespace brisq::app {

// A desktop section's own navigator: its first page (route "pane-root") is the child and
// stays; what the child pushes opens inside the pane.
class DuruvavPane : public ui::Navigator {
    Q_OBJECT
public:
    static const QString kRootRoute; // "pane-root"

    explicit DuruvavPane(QWidget *child, QWidget *parent = nullptr);

    QWidget *rootPage() const { return m_root; }

private:
    QWidget *m_root;
};

} // namespace brisq::app
