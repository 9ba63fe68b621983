#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace brisq::gallery {

// One picture of the gallery: a window of each of the given sizes whose content the builder
// fills. The window is an overlay area, so builders may open layers through a Presenter. The
// theme and the language are set before the builder runs; the animation clock is frozen.
struct GalleryScene {
    QString name;
    QList<QSize> sizes;
    std::function<void(QWidget *window)> build;
    bool screen = false; // a whole screen, drawn at the window sizes people use
    // Object names of widgets a person must see whole in the window as the scene opens (a
    // button a first show must not leave outside, a list that must not run off the window).
    QStringList inView;
};

// The window sizes a screen is drawn at: 1440 × 900 (the first launch), 900 × 640 (the
// window's minimum) and 720 × 900, narrower than the desktop layouts' 960.
QList<QSize> screenSizes();

class GalleryRegistry {
public:
    static bool add(GalleryScene scene);
    static const QList<GalleryScene> &scenes();
};

} // namespace brisq::gallery

// Adding a screen to the gallery is one line in any .cpp of tools/gallery/:
//   BRISQ_GALLERY_SCREEN(today, "today", [](QWidget *w) { new TodayScreen(w); });
// a screen whose named widgets must show whole in the window at every size:
//   BRISQ_GALLERY_SCREEN_SHOWING(staff, "staff", builder, "staffAdd");
// and a widget or a moment of an animation, at one size:
//   BRISQ_GALLERY_SCENE(badges, "kit-badges", 640, 420, [](QWidget *w) { ... });
#define BRISQ_GALLERY_SCREEN(id, name, builder)                                                    \
    [[maybe_unused]] static const bool brisq_gallery_##id =                                        \
        ::brisq::gallery::GalleryRegistry::add(                                                    \
            {QStringLiteral(name), ::brisq::gallery::screenSizes(), builder, true, {}})
#define BRISQ_GALLERY_SCREEN_SHOWING(id, name, builder, ...)                                      \
    [[maybe_unused]] static const bool brisq_gallery_##id =                                        \
        ::brisq::gallery::GalleryRegistry::add({QStringLiteral(name),                              \
                                                ::brisq::gallery::screenSizes(), builder, true,    \
                                                QStringList{__VA_ARGS__}})
#define BRISQ_GALLERY_SCENE(id, name, width, height, builder)                                      \
    [[maybe_unused]] static const bool brisq_gallery_##id =                                        \
        ::brisq::gallery::GalleryRegistry::add(                                                    \
            {QStringLiteral(name), {QSize(width, height)}, builder, false, {}})
