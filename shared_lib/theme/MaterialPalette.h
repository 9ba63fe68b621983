#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace brisq::shared {

// One colour of the material palette with its ten shades, lightest ("50") to darkest ("900").
struct MaterialSwatch {
    QString name; // "red", "pink", ...
    QList<QRgb> shades;

    QRgb primary() const { return shades.value(5); } // shade 500
};

// The nineteen colours of the material design palette, in its order.
const QList<MaterialSwatch> &materialSwatches();
// The shade labels: "50", "100", ... "900".
const QList<QString> &materialShadeLabels();

} // namespace brisq::shared
