#pragma once

// Small widgets the statistics screens share: a label in a font and a palette role (kept
// through theme changes), and a one-pixel rule line.
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace brisq::app::statsui {

QLabel *label(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*role,
              QWidget *parent = nullptr);

// The bar of a statistics screen: the back button (which pops the page's navigator), the
// centred title, and the back button's width again on the right, taken by `trailing` when
// there is one (a refresh action).
QHBoxLayout *titleBar(QWidget *page, QLabel *title, QWidget *trailing = nullptr);

// A full-width line of one pixel in the role's colour.
class Rule : public QWidget {
public:
    explicit Rule(QColor AppThemeColors::*role, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor AppThemeColors::*m_role;
};

} // namespace brisq::app::statsui
