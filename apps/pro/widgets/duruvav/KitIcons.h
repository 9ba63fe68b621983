#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace brisq::app {

// The kit's own line glyphs, drawn on a 24-unit grid so they take any size and colour.
enum class KitIcon {
    None,
    Search,
    Close,
    Bell,
    SignOut,
    ChevronRight,
    ChevronDown,
    ArrowBack,
    Plus,
    Info,
    Warning,
    WarningFilled,
    Eye,
    EyeOff,
    CloudError,
    Refresh,
    Person,
    Today,
    Calendar,
    People,
    Chart,
    Star,
    StarFilled,
    Clock,
    Block,
    Team,
    Inbox,
    Receipt,
    Cake,
    Chat,
    Swap,
    Gift,
    Trash,
    Check,
    Edit,
    Lock,
    // The filled forms of the workspace sections' icons, for the section selected.
    TodayFilled,
    CalendarFilled,
    PeopleFilled,
    ChartFilled,
    PersonFilled,
};

void paintKitIcon(QPainter &painter, KitIcon icon, const QRectF &box, const QColor &color);

// What a kit widget shows as an icon: one of the kit's glyphs, a character of an icon font,
// or a picture (tinted with the colour the widget paints it in). Empty: nothing is drawn.
class Glyph {
public:
    Glyph() = default;
    Glyph(KitIcon icon)
        : m_kit(icon)
    {
    } // NOLINT: a kit icon is a glyph
    static Glyph fontGlyph(const QString &family, char32_t codePoint);
    static Glyph picture(const QIcon &icon);

    bool isNull() const;
    void paint(QPainter &painter, const QRectF &box, const QColor &color) const;
    QIcon toIcon(const QColor &color, int size) const;

private:
    KitIcon m_kit = KitIcon::None;
    QString m_family;
    char32_t m_codePoint = 0;
    QIcon m_icon;
};

} // namespace brisq::app
