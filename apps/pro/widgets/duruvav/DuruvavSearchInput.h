#pragma once

#include <QLineEdit>

namespace brisq::app {

// The editor of a search field: a class of its own, so the workspace can find a section's
// search field (findChild<DuruvavSearchInput *>()) and give it the focus.
class DuruvavSearchInput : public QLineEdit {
    Q_OBJECT
public:
    explicit DuruvavSearchInput(QWidget *parent = nullptr);
};

} // namespace brisq::app
