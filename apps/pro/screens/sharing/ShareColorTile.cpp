/*
 * Draws one colour choice as a clickable face with an optional reset button beside it. The private
 * Face button reads the tile's colour, label and automatic flag at paint time, so setColor() only
 * stores them and asks the face to repaint. The face's clicks are forwarded as clicked(). The
 * reset button exists only when a reset tooltip is given; it is forwarded as reset(), and
 * setColor() hides it while the colour is automatic.
 */
#include "apps/pro/screens/sharing/ShareColorTile.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "shared_lib/theme/ColorCodes.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

// The tappable part: swatch, label and code.
class ShareColorTile::Face : public KitButton {
public:
    // Keeps a pointer to the owning tile, which is also its parent, and reads that tile's private
    // fields when painting.
    explicit Face(ShareColorTile *tile)
        : KitButton(tile)
        , m_tile(tile)
    {
    }

    // Asks for the configured tile width and the swatch height plus 8 px of vertical room.
    QSize sizeHint() const override
    {
        return {st::sharing.colorTileWidth, st::sharing.swatchSize + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::SharingStyle &style = st::sharing;
        const AppThemeColors &colors = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The swatch sits at the left edge, centred vertically; the half-pixel offset and the
        // one-pixel-smaller size keep the 1 px border on whole pixels. Example: a 36 px swatch in
        // a 44 px tall face starts at y (44 - 36) / 2 + 0.5 = 4.5 and is 35 px wide.
        const QRectF swatch(0.5, (height() - style.swatchSize) / 2.0 + 0.5, style.swatchSize - 1,
                            style.swatchSize - 1);
        // The border turns to the secondary text colour while hovered; the fill is the tile's
        // current colour.
        p.setPen(QPen(isHovered() ? colors.textSecondary : colors.border, 1));
        p.setBrush(m_tile->m_color);
        p.drawRoundedRect(swatch, 8, 8);
        // Text starts 10 px right of the swatch and takes the rest of the width.
        const double textLeft = swatch.right() + 10;
        const QFont labelFont = style.colorLabel.font();
        const QFont codeFont = style.colorCode.font();
        const QFontMetricsF labelMetrics(labelFont);
        const QFontMetricsF codeMetrics(codeFont);
        // Centres the two text lines and the 2 px gap between them; for a 44 px face with 17 px
        // and 15 px lines, top is (44 - 17 - 15 - 2) / 2 = 5.
        const double top =
            (height() - labelMetrics.height() - codeMetrics.height() - 2) / 2.0;
        const double width = this->width() - textLeft;
        p.setFont(labelFont);
        p.setPen(colors.textPrimary);
        // A label too long for the room is cut with an ellipsis at the right; the code line below
        // is drawn without eliding.
        p.drawText(QRectF(textLeft, top, width, labelMetrics.height()), Qt::AlignLeft,
                   labelMetrics.elidedText(m_tile->m_label, Qt::ElideRight, width));
        p.setFont(codeFont);
        p.setPen(colors.textSecondary);
        // While the colour is automatic the sub-label replaces the hex code, since the swatch then
        // shows a derived colour rather than a chosen one.
        const QString code = m_tile->m_automatic ? share_sheet_text::automaticColourLabel()
                                                 : shared::hexCode(m_tile->m_color);
        p.drawText(QRectF(textLeft, top + labelMetrics.height() + 2, width, codeMetrics.height()),
                   Qt::AlignLeft, code);
    }

private:
    ShareColorTile *m_tile;
};

// Face is created in the initialiser list so m_pick exists before the layout and connections use
// it; the face takes all spare width of the row.
ShareColorTile::ShareColorTile(const QString &label, const QString &resetTip, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_pick(new Face(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_pick->setAccessibleName(label);
    row->addWidget(m_pick, 1);
    connect(m_pick, &QAbstractButton::clicked, this, &ShareColorTile::clicked);
    // With an empty tooltip no reset button is made and m_reset stays null, which setColor()
    // checks before touching it.
    if (!resetTip.isEmpty()) {
        m_reset = new DuruvavButton(st::iconButton, KitIcon::Refresh, QString(), this);
        m_reset->setToolTip(resetTip);
        m_reset->setAccessibleName(resetTip);
        row->addWidget(m_reset);
        connect(m_reset, &QAbstractButton::clicked, this, &ShareColorTile::reset);
    }
}

// Stores the values for Face to read; an automatic colour is painted as the swatch fill just like
// a chosen one.
void ShareColorTile::setColor(const QColor &color, bool automatic)
{
    m_color = color;
    m_automatic = automatic;
    if (m_reset)
        m_reset->setVisible(!automatic);
    // Only the face paints these values, so only the face needs repainting.
    m_pick->update();
}

} // namespace brisq::app
