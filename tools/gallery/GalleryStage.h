#pragma once

#include "tools/gallery/GalleryRegistry.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace brisq::platform {
class PluginRegistry;
}
namespace brisq::app {
class ThemeProvider;
}
namespace brisq::shared {
class MarketProvider;
}

namespace brisq::gallery {

// What the scenes find around them without a backend, as in the application: the fonts, a
// frozen animation clock, preferences in memory, the market holder and the theme holder. One
// stage at a time, made after the QApplication and gone before it.
class GalleryStage {
public:
    GalleryStage();
    ~GalleryStage();
    GalleryStage(const GalleryStage &) = delete;
    GalleryStage &operator=(const GalleryStage &) = delete;

    // Empty when the stage is set, otherwise why it is not.
    QString error() const { return m_error; }

    // A window of the given size holding the scene, in the theme and language asked for,
    // shown and laid out.
    std::unique_ptr<QWidget> show(const GalleryScene &scene, QSize size, bool dark,
                                  bool french) const;

private:
    QString m_error;
    std::unique_ptr<platform::PluginRegistry> m_registry;
    std::unique_ptr<shared::MarketProvider> m_market;
    std::unique_ptr<app::ThemeProvider> m_theme;
};

} // namespace brisq::gallery
