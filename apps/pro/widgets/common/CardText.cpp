#include "apps/pro/widgets/common/CardText.h"

#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ThemedLabel.h"

#include <QLabel>

namespace brisq::app {

QLabel *cardText(const QString &text, const st::FontStyle &font, KitColor color, QWidget *parent,
                 double lineHeight)
{
    auto *label = new QLabel(parent);
    label->setFont(font.font());
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    if (lineHeight > 0) {
        label->setTextFormat(Qt::RichText);
        label->setText(paragraphHtml(text, label->font(), lineHeight));
        label->setAccessibleName(text);
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    setThemedTextColor(label, color);
    return label;
}

} // namespace brisq::app
