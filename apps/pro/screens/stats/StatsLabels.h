#pragma once

// Small widgets the statistics screens share: a label in a font and a palette role (kept
// through theme changes), and a one-pixel rule line.
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

class QLabel;

namespace brisq::app::statsui {

QLabel *label(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*role,
              QWidget *parent = nullptr);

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
