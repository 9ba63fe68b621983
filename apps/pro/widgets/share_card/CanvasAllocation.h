#pragma once

#include <QImage>
#include <QSize>

namespace brisq::app {

// A transparent premultiplied ARGB image of `pixels` whose memory is cheap to touch for the first
// time: on Linux it is mapped on its own and asked for 2 MiB pages, so that a page-sized share
// image (12 MB at three times the tall format) costs a handful of page faults instead of three
// thousand, each of which is dear under a hypervisor. Elsewhere, or when the mapping fails, a
// plain image. Null when the size is empty or memory runs out.
QImage allocateTransparentCanvas(QSize pixels);

} // namespace brisq::app
