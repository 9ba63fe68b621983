#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace brisq::gallery {

// One picture of the gallery: a window of the given size whose content the builder fills.
// The window is an overlay area, so builders may open layers through a Presenter. The theme and
// the language are set before the builder runs; the animation clock is frozen.
struct GalleryScene {
    QString name;
    QSize size;
    std::function<void(QWidget *window)> build;
};

class GalleryRegistry {
public:
    static bool add(GalleryScene scene);
    static const QList<GalleryScene> &scenes();
};

} // namespace brisq::gallery

// Adding a screen to the gallery is one line in any .cpp of tools/gallery/:
//   BRISQ_GALLERY_SCENE(today, "today", 1280, 800, [](QWidget *w) { new TodayScreen(w); });
#define BRISQ_GALLERY_SCENE(id, name, width, height, builder)                                      \
    [[maybe_unused]] static const bool brisq_gallery_##id =                                        \
        ::brisq::gallery::GalleryRegistry::add(                                                    \
            {QStringLiteral(name), QSize(width, height), builder})
