#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// The eye button of a hidden field: an open eye while the text is hidden, a crossed-out eye
// otherwise (st::eyeToggle); its accessible name says what a tap does.
class DuruvavEyeToggle : public KitButton {
    Q_OBJECT
public:
    explicit DuruvavEyeToggle(bool obscured, QWidget *parent = nullptr,
                              const st::EyeToggleStyle &style = st::eyeToggle);

    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);

    QSize sizeHint() const override { return {m_style->size, m_style->size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();
    const st::EyeToggleStyle *m_style;
    bool m_obscured;
};

} // namespace brisq::app
