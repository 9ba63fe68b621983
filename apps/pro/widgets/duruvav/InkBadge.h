#pragma once

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QWidget>

namespace brisq::app {

// A small pill over a picture: translucent ink behind a filled gold icon and a white,
// upper-cased label in the mono face.
//
//   auto *brand = new InkBadge(auth::filledSunGlyph(), QStringLiteral("Brisqueval Pro"), hero);
class InkBadge : public QWidget {
    Q_OBJECT
public:
    InkBadge(Glyph icon, const QString &label, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    Glyph m_icon;
    QString m_label;
};

} // namespace brisq::app
