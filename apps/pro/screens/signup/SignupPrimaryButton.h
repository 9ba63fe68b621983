#pragma once

// The sign-up pages' main button: 54 high, the sky fill with a soft shadow, the label in
// 15 semi-bold with an optional trailing arrow; while loading a 20-pixel sun spinner replaces
// the label and presses are ignored.
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::shared {
class SunLoader;
}

namespace brisq::app {

class SignupPrimaryButton : public KitButton {
    Q_OBJECT
public:
    SignupPrimaryButton(const QString &label, bool trailingArrow, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 54}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_arrow;
    bool m_loading = false;
    shared::SunLoader *m_spinner;
};

} // namespace brisq::app
