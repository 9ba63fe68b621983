#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace brisq::shared {

// A text style in which every attribute left unset inherits from the surrounding text.
struct TextStyle {
    QString family;
    std::optional<QColor> color;
    std::optional<double> fontSize;      // logical pixels
    std::optional<int> weight;           // 100-900
    std::optional<double> letterSpacing; // logical pixels added between letters
    std::optional<double> height;        // line height as a multiple of the font size

    // The base font with this style's attributes applied.
    QFont applyTo(QFont base) const;
};

// The typography of the figures, small labels and titles. The body face (DM Sans) is set by
// the application's theme.
class AppFonts {
public:
    static const QString kSans;  // "DM Sans"
    static const QString kSerif; // "Instrument Serif"
    static const QString kMono;  // "DM Mono"
    static const QString kIcons; // "Material Icons": glyphs by code point, filled style

    static TextStyle mono(const QColor &color, double size,
                          std::optional<double> letterSpacing = std::nullopt,
                          std::optional<int> weight = std::nullopt);
    static TextStyle serif(const QColor &color, double size,
                           std::optional<double> height = std::nullopt,
                           std::optional<double> letterSpacing = std::nullopt);
    // The upper-case small labels of the kit: DM Mono 500 with letter spacing 1.6.
    static TextStyle monoLabel(const QColor &color, double fontSize = 10);
};

} // namespace brisq::shared
