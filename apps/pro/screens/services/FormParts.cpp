/*
 * Builds the small pieces that the service form and the services list are made of. Label colours
 * are applied through kit::onThemeChanged, so they are set again whenever the theme changes.
 */
#include "apps/pro/screens/services/FormParts.h"

#include "apps/pro/screens/availability/SheetParts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

QLabel *themedLabel(const QString &text, const st::FontStyle &font,
                    QColor AppThemeColors::*color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    // The colour is a member pointer read from the label's own theme each time the theme changes.
    kit::onThemeChanged(label, [label, color] {
        setLabelTextColor(label, AppThemeColors::of(label).*color);
    });
    return label;
}

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    QLabel *label = themedLabel(text, st::font::switchSubtitle, &AppThemeColors::textSecondary,
                                parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *variantButton(const QString &text, ButtonVariant variant, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    setButtonVariant(button, variant);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *columnBox(QWidget *parent, QVBoxLayout **column)
{
    // The column comes back through the out pointer, which is written without a check and so must
    // not be null.
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(st::services.rowGap);
    return box;
}

void clearLayout(QLayout *layout)
{
    // Takes items from the front until none are left; widgets are hidden at once but deleted later
    // through the event loop, and nested layouts are emptied recursively before their item is
    // deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

CardFrame::CardFrame(QWidget *parent)
    : QWidget(parent)
{
}

void CardFrame::paintEvent(QPaintEvent *)
{
    // Painted with the availability sheets' card routine, on the surface colour.
    availability::paintCard(this, AppThemeColors::of(this).surface);
}

} // namespace brisq::app::services
