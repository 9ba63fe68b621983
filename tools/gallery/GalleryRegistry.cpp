#include "tools/gallery/GalleryRegistry.h"

namespace brisq::gallery {

namespace {
QList<GalleryScene> &list()
{
    static QList<GalleryScene> scenes;
    return scenes;
}
} // namespace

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
