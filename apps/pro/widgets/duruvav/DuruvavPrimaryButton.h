#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app {

// The main action of the authentication screens: 54 high, full width, filled with the sky
// (gradient in light, gold in dark) over a soft shadow, the label in 15 semi-bold and a
// trailing icon. While loading it shows a 20-pixel spinner instead and ignores the pointer and
// the keyboard, so the user cannot start a running action twice.
//
//   auto *login = new DuruvavPrimaryButton(pickText("Se connecter", "Iniciar sesión"));
//   connect(login, &QAbstractButton::clicked, this, [this] { login(); });
//   login->setLoading(true);
class DuruvavPrimaryButton : public KitButton {
    Q_OBJECT
public:
    static constexpr int kHeight = st::authPrimaryButton.height;

    // Without an icon, a forward arrow.
    explicit DuruvavPrimaryButton(const QString &label, Glyph trailingIcon = {},
                                  QWidget *parent = nullptr);

    QString label() const { return text(); }
    void setLabel(const QString &label);
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
    bool m_loading = false;
};

} // namespace brisq::app
