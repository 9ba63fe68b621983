#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The eye button of a hidden field: an open eye while the text is hidden, a crossed-out eye
// otherwise; its accessible name says what a tap does.
class DuruvavEyeToggle : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavEyeToggle(bool obscured, QWidget *parent = nullptr);

    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();
    bool m_obscured;
};

} // namespace brisq::app
