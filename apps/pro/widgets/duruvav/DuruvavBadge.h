#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QWidget>

class QPainter;

namespace brisq::app {

// A label in a box that nothing taps: the text upper-cased in the style's font. Status badges
// and counters (st::badge, st::badgeDense: mono, corners 3) take their colours from the
// caller; the ink badge laid over pictures (st::inkBadge: a pill with an icon) takes the
// style's own.
//
//   new DuruvavBadge(text, &AppThemeColors::success, &AppThemeColors::successContainer);
//   new DuruvavBadge(st::inkBadge, auth::filledSunGlyph(), QStringLiteral("Brisqueval Pro"));
class DuruvavBadge : public QWidget {
    Q_OBJECT
public:
    DuruvavBadge(const QString &text, KitColor textColor, KitColor background, bool dense = false,
                 QWidget *parent = nullptr);
    DuruvavBadge(const st::BadgeStyle &style, Glyph icon, const QString &text,
                 QWidget *parent = nullptr);

    // A text badge drawn where no widget holds it (a list's painted rows): its size, and the
    // badge painted at the rectangle's top left in that size.
    static QSize textBadgeSize(const QString &text, bool dense = false);
    static void paintTextBadge(QPainter &painter, const QPoint &topLeft, const QString &text,
                               const QColor &textColor, const QColor &background, bool dense = false);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColors(KitColor textColor, KitColor background);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::BadgeStyle *m_style;
    Glyph m_icon;
    QString m_text;
    KitColor m_textColor;
    KitColor m_background;
};

} // namespace brisq::app
