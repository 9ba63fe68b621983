/*
 * One square picture in the gallery grid, with reframe and delete badges that emit the tile's
 * index and a press-hold-drag gesture for reordering. A press starts m_hold; moving past
 * dragThreshold before it fires cancels the gesture, otherwise lift() marks the tile lifted and
 * the next move starts a QDrag whose data carries the source index. The tile under the pointer
 * highlights itself while another tile's index hovers, and on drop emits moveRequested(from, its
 * own index). setActionsEnabled switches the badges and drop acceptance together, and acceptDrops
 * also gates the press, so a disabled tile can neither start nor receive a drag.
 */
#include "apps/pro/screens/profile/GalleryTile.h"

#include "apps/pro/screens/profile/PhotoUploader.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/FocusedImage.h"
#include "shared_lib/theme/AppFonts.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace brisq::app::profile {

namespace {
constexpr char32_t kCropGlyph = 0xE3BE;   // "crop"
constexpr char32_t kDeleteGlyph = 0xE872; // "delete"
// MIME format used only between these tiles; the payload is the index as decimal text, read back
// by draggedIndex.
const QString kIndexType = QStringLiteral("application/x-brisq-gallery-index");
} // namespace

GalleryTile::GalleryTile(const QString &link, int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_image(new FocusedImage(FocusedImage::Shape::Rounded, this))
    , m_frame(new PhotoBadge(Glyph::fontGlyph(shared::AppFonts::kIcons, kCropGlyph), this,
                             PhotoBadge::Tone::Veil))
    , m_delete(new PhotoBadge(Glyph::fontGlyph(shared::AppFonts::kIcons, kDeleteGlyph), this,
                              PhotoBadge::Tone::Veil))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    // The grid's stretch decides the width, and resizeEvent then fixes the height to match it.
    setSizePolicy(policy);
    setAcceptDrops(true);
    setCursor(Qt::OpenHandCursor);
    // The image ignores the mouse so presses reach this tile's own handlers and can start the drag
    // gesture.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setLink(link);
    m_frame->setObjectName(QStringLiteral("galleryTileFrame"));
    m_delete->setObjectName(QStringLiteral("galleryTileDelete"));
    connect(m_frame, &QAbstractButton::clicked, this, [this] { Q_EMIT frameRequested(m_index); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { Q_EMIT deleteRequested(m_index); });
    m_hold.setSingleShot(true);
    m_hold.setInterval(st::profileMedia.dragHoldMs);
    connect(&m_hold, &QTimer::timeout, this, &GalleryTile::lift);
}

QSize GalleryTile::sizeHint() const
{
    return {st::profileMedia.uploaderSize, st::profileMedia.uploaderSize};
}

void GalleryTile::setActionsEnabled(bool enabled)
{
    m_frame->setEnabled(enabled);
    m_delete->setEnabled(enabled);
    setAcceptDrops(enabled);
    // Clearing the hold stops a press already under way from lifting and dragging after render
    // disables the tile.
    if (!enabled)
        letGo();
}

// Returns -1 for null data, data without this format, or a payload that is not an integer.
int GalleryTile::draggedIndex(const QMimeData *data)
{
    if (!data || !data->hasFormat(kIndexType))
        return -1;
    bool ok = false;
    const int index = data->data(kIndexType).toInt(&ok);
    return ok ? index : -1;
}

void GalleryTile::resizeEvent(QResizeEvent *)
{
    if (height() != width())
        setFixedHeight(width()); // a square: the grid gives the width, the tile its height
    const st::ProfileMediaStyle &style = st::profileMedia;
    const int border = style.hoverBorder; // room for the highlight around the picture
    m_image->setGeometry(rect().adjusted(border, border, -border, -border));
    m_frame->move(style.tileButtonInset, style.tileButtonInset);
    // The delete badge sits at the top-right corner with the same inset the frame badge keeps at
    // the top-left.
    m_delete->move(width() - style.tileButtonInset - m_delete->width(), style.tileButtonInset);
}

void GalleryTile::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    const st::ProfileMediaStyle &style = st::profileMedia;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppThemeColors::of().accent, style.hoverBorder));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
    // the tile.
    const double inset = style.hoverBorder / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), style.imageRadius,
                      style.imageRadius);
}

void GalleryTile::mousePressEvent(QMouseEvent *event)
{
    // Any earlier gesture is reset first; only a left press on a tile that accepts drops starts a
    // new hold.
    letGo();
    if (event->button() != Qt::LeftButton || !acceptDrops())
        return;
    m_pressedAt = event->position().toPoint();
    m_hold.start();
}

void GalleryTile::mouseMoveEvent(QMouseEvent *event)
{
    if (m_hold.isActive()) {
        // Moved away before the hold ended: this press drags nothing.
        if ((event->position().toPoint() - m_pressedAt).manhattanLength()
            >= st::profileMedia.dragThreshold)
            m_hold.stop();
        return;
    }
    // Once lifted, the first move starts the drag; a move without a press, or after a cancelled
    // hold, does nothing.
    if (m_lifted && acceptDrops())
        startDrag();
}

void GalleryTile::mouseReleaseEvent(QMouseEvent *)
{
    letGo();
}

void GalleryTile::lift()
{
    m_lifted = true;
    setCursor(Qt::ClosedHandCursor);
}

void GalleryTile::letGo()
{
    m_hold.stop();
    m_lifted = false;
    setCursor(Qt::OpenHandCursor);
}

void GalleryTile::startDrag()
{
    // Lifted is cleared before exec so moves during or after this drag do not start another.
    letGo();
    auto *data = new QMimeData;
    data->setData(kIndexType, QByteArray::number(m_index));
    QPointer<GalleryTile> self(this);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    // The hot spot at the press point keeps the picture under the cursor where it was grabbed.
    drag->setHotSpot(m_pressedAt);
    m_image->setDimmed(true);
    Q_EMIT dragStarted(m_index);
    // exec blocks until the drag ends, and the drop can lead to a re-render that removes this
    // tile, so self guards the undim.
    drag->exec(Qt::MoveAction);
    if (self)
        m_image->setDimmed(false);
}

void GalleryTile::dragEnterEvent(QDragEnterEvent *event)
{
    const int from = draggedIndex(event->mimeData());
    // Rejects drags from elsewhere and the tile's own drag, so the highlight appears only on other
    // tiles.
    if (from < 0 || from == m_index)
        return;
    event->acceptProposedAction();
    m_hovered = true;
    update();
}

void GalleryTile::dragLeaveEvent(QDragLeaveEvent *)
{
    m_hovered = false;
    update();
}

void GalleryTile::dropEvent(QDropEvent *event)
{
    // The highlight is cleared even when the drop is then rejected.
    m_hovered = false;
    update();
    const int from = draggedIndex(event->mimeData());
    if (from < 0 || from == m_index)
        return;
    event->acceptProposedAction();
    Q_EMIT moveRequested(from, m_index);
}

} // namespace brisq::app::profile
