#pragma once

#include <QStringList>

namespace brisq::app {

// Registers the bundled font files (DM Sans, Instrument Serif, DM Mono, Material Icons) with
// Qt, once.
// Returns the files that could not be loaded (empty when all loaded).
QStringList loadAppFonts();

} // namespace brisq::app
