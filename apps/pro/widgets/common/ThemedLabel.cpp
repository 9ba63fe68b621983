#include "apps/pro/widgets/common/ThemedLabel.h"

#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>

namespace brisq::app {

void setThemedTextColor(QLabel *label, KitColor color)
{
    kit::onThemeChanged(label, [label, color] {
        setLabelTextColor(label, color.resolve(AppThemeColors::of(label)));
    });
}

QLabel *themedLabel(const QString &text, const st::FontStyle &font, KitColor color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    setThemedTextColor(label, color);
    return label;
}

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    QLabel *label =
        themedLabel(text, st::font::switchSubtitle, &AppThemeColors::textSecondary, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace brisq::app
