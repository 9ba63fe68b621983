#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QWidget>

namespace brisq::app {

// A status or counter badge: the text upper-cased in the mono face (8.5 dense, 9.5 otherwise,
// letter spacing 0.7) in a box with corners 3.
class DuruvavBadge : public QWidget {
    Q_OBJECT
public:
    DuruvavBadge(const QString &text, KitColor textColor, KitColor background, bool dense = false,
                 QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColors(KitColor textColor, KitColor background);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font() const;
    QMargins padding() const;

    QString m_text;
    KitColor m_textColor;
    KitColor m_background;
    bool m_dense;
};

} // namespace brisq::app
