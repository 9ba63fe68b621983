#include "tools/gallery/GalleryRegistry.h"

namespace brisq::gallery {

namespace {
QList<GalleryScene> &list()
{
    static QList<GalleryScene> scenes;
    return scenes;
}
} // namespace

QList<QSize> screenSizes()
{
    return {QSize(1440, 900), QSize(900, 640), QSize(720, 900)};
}

bool GalleryRegistry::add(GalleryScene scene)
{
    list().append(std::move(scene));
    return true;
}

const QList<GalleryScene> &GalleryRegistry::scenes()
{
    return list();
}

} // namespace brisq::gallery
