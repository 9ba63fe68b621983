#include "platform/ui/UiTheme.h"

#include <QGuiApplication>

namespace brisq::ui {

UiTheme *UiTheme::instance()
{
    static auto *theme = new UiTheme;
    return theme;
}

void UiTheme::setStyle(const UiStyle &style)
{
    m_style = style;
    Q_EMIT changed();
}

namespace {
QFont fontOf(const QString &family, qreal pixelSize, int weight)
{
    QFont font = QGuiApplication::font();
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
} // namespace

QFont UiTheme::bodyFont(qreal pixelSize, int weight)
{
    return fontOf(style().bodyFamily, pixelSize, weight);
}

QFont UiTheme::titleFont(qreal pixelSize, int weight)
{
    const auto &s = style();
    return fontOf(s.titleFamily.isEmpty() ? s.bodyFamily : s.titleFamily, pixelSize, weight);
}

} // namespace brisq::ui
