#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The sign-out row of the sidebar's footer.
class DuruvavSidebarSignOut : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavSidebarSignOut(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {200, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
