#pragma once

// The catalogues the share options name by identifier: image formats, visual templates,
// fonts and decorations, with the lookups that resolve an identifier (an unknown one falls
// back to the first format's "tall" and the template "charcoal").
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

namespace brisq::shared {

// A text in both interface languages.
struct ShareLabel {
    QString fr;
    QString es;
};

// An image format; sizes in logical pixels (the card is drawn at that size and exported at
// three times it).
struct ShareFormat {
    QString id;
    int width = 0;
    int height = 0;
    int slotsPerPage = 0;
    int topPadding = 0;
    int bottomPadding = 0;
    ShareLabel label;
};

// Catalogue order: tall, story, post, square.
const QList<ShareFormat> &shareFormats();
// The format of that identifier, or "tall".
const ShareFormat &shareFormatFor(const QString &id);

// A visual template: the colours a card takes while the pro keeps the template's own primary.
// The two slot opacities apply on dark templates.
struct ShareTemplate {
    QString id;
    ShareLabel label;
    QRgb primary = 0;
    QRgb text = 0;
    QRgb gradientEnd = 0;
    QRgb accent = 0;
    double intensity = 0;
    double slotFillOpacity = 0;
    double slotBorderOpacity = 0;
};

// Picker order: charcoal, sage, ocean, light, ember.
const QList<ShareTemplate> &shareTemplates();
// The template of that identifier, or "charcoal".
const ShareTemplate &templateFor(const QString &id);

namespace share_font {
inline const QString sans = QStringLiteral("sans");
inline const QString serif = QStringLiteral("serif");
inline const QString mono = QStringLiteral("mono");
} // namespace share_font

// The font identifiers in picker order, and their label ("Sans", "Serif", "Mono" in both
// languages; an unknown identifier is labelled as it is).
const QStringList &shareFontIds();
QString shareFontLabel(const QString &id);

// The decoration identifiers in picker order, "none" first. Any other identifier draws nothing.
namespace decoration {
inline const QString none = QStringLiteral("none");
inline const QString circles = QStringLiteral("circles");
inline const QString glow = QStringLiteral("glow");
inline const QString ring = QStringLiteral("ring");
inline const QString frame = QStringLiteral("frame");
inline const QString grid = QStringLiteral("grid");
inline const QString mesh = QStringLiteral("mesh");
inline const QString waves = QStringLiteral("waves");
inline const QString dots = QStringLiteral("dots");
inline const QString gradient = QStringLiteral("gradient");
inline const QString leaf = QStringLiteral("leaf");
inline const QString flower = QStringLiteral("flower");
} // namespace decoration
const QStringList &shareDecorationIds();

} // namespace brisq::shared
