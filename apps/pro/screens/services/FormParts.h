#pragma once

// Small pieces the service form and the services list are built from.
#include "apps/pro/theme/AppStyleSheet.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

class QLabel;
class QLayout;
class QVBoxLayout;
class QPushButton;

namespace brisq::app::services {

// A label in a type style whose text takes a theme colour (followed on theme changes).
QLabel *themedLabel(const QString &text, const st::FontStyle &font,
                    QColor AppThemeColors::*color, QWidget *parent);

// A secondary text (textSecondary) that wraps.
QLabel *noteLabel(const QString &text, QWidget *parent);

// A stock button in one of the style sheet's variants, with a pointing cursor.
QPushButton *variantButton(const QString &text, ButtonVariant variant, QWidget *parent);

// A plain widget holding a column (no margins, the form's row gap); the column is given back.
QWidget *columnBox(QWidget *parent, QVBoxLayout **column);

// Empties a layout: its widgets are hidden and deleted later (one of them may be the button
// whose click is being handled).
void clearLayout(QLayout *layout);

// A rounded bordered card on the surface, for weekday cards and question rows.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    explicit CardFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app::services
