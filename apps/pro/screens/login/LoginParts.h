#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

// An underlined text link (13.5, textSecondary; textPrimary while hovered).
class LinkButton : public KitButton {
    Q_OBJECT
public:
    explicit LinkButton(QWidget *parent = nullptr);
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The compact page's content: the hero across the top, `heroHeight` high, and under it the
// panel (palette panel colour, rounded top corners) overlapping the hero's foot by
// st::login.panelOverlap
// and reaching at least the bottom of the page.
class LoginCompactBody : public QWidget {
    Q_OBJECT
public:
    explicit LoginCompactBody(QWidget *parent = nullptr);

    void setHero(QWidget *hero); // takes it over (reparented), or nullptr to let it go
    void setHeroHeight(int height);
    int heroHeight() const { return m_heroHeight; }
    QWidget *panel() const { return m_panel; }
    QVBoxLayout *panelLayout() const { return m_panelLayout; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int panelHeight() const;
    void place();

    QPointer<QWidget> m_hero;
    QWidget *m_panel;
    QVBoxLayout *m_panelLayout;
    int m_heroHeight = 240;
};

// The desktop card: at most st::login.cardMaxWidth wide, corners 10, the palette's panel
// colour over a soft shadow, padding 42; it keeps room around itself for the shadow.
class LoginCard : public QWidget {
    Q_OBJECT
public:
    explicit LoginCard(QWidget *parent = nullptr);
    QVBoxLayout *contentLayout() const { return m_layout; }

    // As wide as allowed, so a centring layout gives it min(available, maximum).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};

} // namespace brisq::app
