/*
 * Factories that return ShareTile::Picture closures. Each closure captures only what it needs, by
 * value, and does all of its drawing when the tile paints, into the box it is given.
 * gradientPicture and fontSample paint fixed content. formatOutline computes the aspect ratio
 * once, when it is created. decorationPicture calls current() on every paint, so the miniature
 * follows options that change after the tile is made.
 */
#include "apps/pro/screens/sharing/ShareTilePictures.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/widgets/share_card/CardTypography.h"
#include "apps/pro/widgets/share_card/ShareDecorations.h"
#include "shared_lib/sharing/ShareSkin.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace brisq::app {

ShareTile::Picture gradientPicture(QRgb from, QRgb to)
{
    return [from, to](QPainter &p, const QRectF &box) {
        // The gradient runs along the box's diagonal, from its top-left corner to its bottom-right
        // corner.
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, QColor::fromRgba(from));
        fill.setColorAt(1, QColor::fromRgba(to));
        p.fillRect(box, fill);
    };
}

ShareTile::Picture formatOutline(const shared::ShareFormat &format)
{
    // Width over height, computed once when the closure is made; a 1080 by 1920 format gives
    // 0.5625.
    const double ratio = double(format.width) / format.height;
    return [ratio](QPainter &p, const QRectF &box) {
        const AppThemeColors &colors = AppThemeColors::of();
        // The longer side of the outline gets the box's shorter side minus 20, which leaves a
        // 10-pixel margin. In a 100-pixel box, ratio 0.5625 gives 45 by 80 and ratio 2 gives 80 by
        // 40.
        const double room = std::min(box.width(), box.height()) - 20;
        const QSizeF size = ratio < 1 ? QSizeF(room * ratio, room) : QSizeF(room, room / ratio);
        QRectF outline(QPointF(), size);
        // The outline is centred in the box whatever its proportions.
        outline.moveCenter(box.center());
        p.setPen(QPen(colors.textSecondary, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outline, 4, 4);
    };
}

ShareTile::Picture decorationPicture(const QString &decoration,
                                     std::function<shared::AvailabilityShareOptions()> current)
{
    return [decoration, current = std::move(current)](QPainter &p, const QRectF &box) {
        // The options are read at paint time, so a repaint shows the latest choices without
        // rebuilding the tile.
        shared::AvailabilityShareOptions options = current();
        // The format is forced to square, so every decoration miniature has the same proportions
        // whatever format the user picked.
        options.format = QStringLiteral("square");
        const shared::ShareFormat &format = shared::shareFormatFor(options.format);
        const shared::ShareSkin skin =
            shared::shareSkinFor(shared::templateFor(options.templateId), options);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, skin.primary);
        fill.setColorAt(1, skin.gradientEnd);
        p.fillRect(box, fill);
        p.save();
        p.translate(box.topLeft());
        // The decoration is painted in card units. Translating to the box and scaling by box size
        // over format size shrinks the whole card into the box, and restore undoes both.
        p.scale(box.width() / format.width, box.height() / format.height);
        // The typography is built against the painter's device, so text metrics match the surface
        // being drawn on.
        const CardTypography type(options.fontFamily, p.device());
        paintShareDecoration(p, decoration, skin, format, type);
        p.restore();
    };
}

ShareTile::Picture fontSample(const QString &fontId)
{
    return [fontId](QPainter &p, const QRectF &box) {
        // The sample uses the card typography for this font identifier, at the size and weight set
        // in the sharing style.
        const CardTypography type(fontId, p.device());
        st::CardTextStyle sample;
        sample.size = st::sharing.fontSample.size;
        sample.weight = st::sharing.fontSample.weight;
        p.setFont(type.font(sample));
        p.setPen(AppThemeColors::of().textPrimary);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("09:30"));
    };
}

} // namespace brisq::app
