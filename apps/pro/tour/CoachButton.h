#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The two buttons of a coach-mark card: the primary one filled with the tour colour (white
// label), and the quiet "skip" text in 38 % of the text colour.
class CoachButton : public KitButton {
    Q_OBJECT
public:
    enum class Kind { Primary, Skip };
    CoachButton(Kind kind, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
};

} // namespace brisq::app
