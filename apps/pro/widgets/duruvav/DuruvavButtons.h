#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

namespace brisq::app {

// The primary desktop button: the sky fill (corners 6), icon 16 and label (13.5, 600) in
// onSky, padding 16 × 10; an onSky veil at 12 % while hovered. Full width on request.
class DuruvavActionButton : public KitButton {
    Q_OBJECT
public:
    DuruvavActionButton(Glyph icon, const QString &label, QWidget *parent = nullptr);
    void setFullWidth(bool fullWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
};

// The secondary desktop button: surface (surfaceVariant while hovered), a one-pixel border,
// corners 6, icon 16 and label (13, 600) in skyText, padding 14 × 9.
class DuruvavGhostButton : public KitButton {
    Q_OBJECT
public:
    DuruvavGhostButton(Glyph icon, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
};

// A 32 × 32 square button (corners 5, one-pixel border) with an icon (15) and a tooltip that
// is also its accessible name.
class DuruvavIconButton : public KitButton {
    Q_OBJECT
public:
    DuruvavIconButton(Glyph icon, const QString &tooltip, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_icon;
};

} // namespace brisq::app
