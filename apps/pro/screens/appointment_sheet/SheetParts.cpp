/*
 * Shared building blocks for the appointment sheets: a rounded, bordered box painter and the
 * SheetBox widget that uses it, a theme-following divider, title and help-line labels, and the
 * scrolled form column a sheet fills with fields. Colours are read from the theme each time they
 * are applied. Spacing, radius and fonts come from st::appointmentSheet.
 */
#include "apps/pro/screens/appointment_sheet/SheetParts.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::appointment_sheet {

namespace {
const auto &look = st::appointmentSheet;

// The label's "warning" property decides the colour, so the theme callback and setHelpLine always
// agree on it.
void applyHelpColour(QLabel *label)
{
    const auto &c = AppThemeColors::of(label);
    setLabelTextColor(label, label->property("warning").toBool() ? c.warning : c.textSecondary);
}

} // namespace

SheetBox::SheetBox(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(look.boxPadding);
    m_column->setSpacing(look.boxGap);
}

void SheetBox::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    paintBox(this, c.surfaceVariant, c.border);
}

void paintBox(QWidget *widget, const QColor &fill, const QColor &border)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the one-pixel pen on pixel centres, so the stroke stays crisp and
    // is not clipped at the widget's edges.
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.boxRadius,
                        look.boxRadius);
    p.fillPath(path, fill);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
}

QWidget *horizontalDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    // The line paints its palette's Window colour as its background, so recolouring means swapping
    // that palette entry.
    line->setAutoFillBackground(true);
    kit::onThemeChanged(line, [line] {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, AppThemeColors::of(line).border);
        line->setPalette(palette);
    });
    return line;
}

QLabel *sheetTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(look.title.font());
    title->setWordWrap(true);
    return title;
}

QLabel *helpLine(const QString &text, QWidget *parent, bool warning)
{
    auto *label = new QLabel(parent);
    label->setFont(look.help.font());
    label->setWordWrap(true);
    label->setText(text);
    // Stored as a property so that later theme changes keep the warning colour without the caller
    // passing it again.
    label->setProperty("warning", warning);
    kit::onThemeChanged(label, [label] { applyHelpColour(label); });
    return label;
}

void setHelpLine(QLabel *label, const QString &text, bool warning)
{
    label->setText(text);
    label->setProperty("warning", warning);
    // Recolours at once, so a switch between normal and warning shows immediately.
    applyHelpColour(label);
}

QScrollArea *formScrollArea(QWidget *sheet, QVBoxLayout **column)
{
    QScrollArea *scroll = sheetScrollArea(sheet);
    // The column is handed back through the out-parameter so the caller can fill the form after
    // the scroll area owns it.
    auto *form = new QWidget(scroll);
    *column = new QVBoxLayout(form);
    (*column)->setContentsMargins(look.padding);
    (*column)->setSpacing(look.fieldGap);
    scroll->setWidget(form);
    return scroll;
}

} // namespace brisq::app::appointment_sheet
