#pragma once

// The small pieces the appointment card is made of: a text in a style and a colour role that
// follows the theme, a rounded box, and an information row.
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

// A wrapping label in the font, painted in the colour (again after each theme change); with a
// line height, the text is one paragraph at that pitch.
QLabel *cardText(const QString &text, const st::FontStyle &font, KitColor color,
                 QWidget *parent = nullptr, double lineHeight = 0);

// Empties a layout: its widgets, and those of the layouts nested in it, are deleted.
void emptyLayout(QLayout *layout);

// A rounded box filled with one colour, with an optional one-pixel border, holding a column.
class CardBox : public QWidget {
    Q_OBJECT
public:
    CardBox(KitColor fill, KitColor border, double radius, int padding, int spacing,
            QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitColor m_fill;
    KitColor m_border;
    double m_radius;
    QVBoxLayout *m_column;
};

// A row that can be tapped and holds a layout of its own; tinted while hovered.
class CardTapRow : public KitButton {
    Q_OBJECT
public:
    explicit CardTapRow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One row of facts: the icon, the label upper-cased taking the free width, the value on one
// line (cut with an ellipsis) and, when it can be tapped, a chevron; a line under it.
class CardInfoRow : public KitButton {
    Q_OBJECT
public:
    CardInfoRow(KitIcon icon, const QString &label, const QString &value, bool tappable,
                QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    bool tappable() const { return m_tappable; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitIcon m_icon;
    QString m_label;
    QString m_value;
    bool m_tappable;
};

} // namespace brisq::app
