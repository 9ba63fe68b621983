/*
 * Shows exported pages one at a time before they are shared and reports whether the pro chose to
 * share. The constructor builds a fixed-width column with the title, page label, image, arrows and
 * the close and share buttons. Arrow clicks call showPage with the current index minus or plus
 * one, and the two buttons finish the enclosing layer with false or true. ask creates the dialog,
 * awaits the presenter's answer and turns it into a bool.
 */
#include "apps/pro/screens/sharing/SharePreviewDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The page scaled to fit the box, with rounded corners, on a transparent pixmap.
QPixmap fitted(const QImage &page, QSize box, double ratio)
{
    // The image's pixel size divided by its device pixel ratio gives its logical size, which is
    // scaled to fit inside the box with its aspect ratio kept. For example, a 1080×1920 page at
    // ratio 1 in a 400×500 box becomes 281.25×500.
    const QSizeF size = QSizeF(page.size() / page.devicePixelRatio()).scaled(box, Qt::KeepAspectRatio);
    // The pixmap is allocated at physical size, logical size times the screen ratio, and tagged
    // with that ratio so the label shows it at logical size without blur on high-density screens.
    QPixmap pixmap((size * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    // Transparent fill keeps the area outside the rounded clip see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(), size), st::sharing.imageRadius, st::sharing.imageRadius);
    // The clip must be set before drawImage, or the corners would not be rounded.
    p.setClipPath(corners);
    p.drawImage(QRectF(QPointF(), size), page);
    return pixmap;
}

} // namespace

SharePreviewDialog::SharePreviewDialog(ExportedImages images, QWidget *parent)
    : QWidget(parent)
    , m_images(std::move(images))
    , m_pageLabel(new QLabel(this))
    , m_image(new QLabel(this))
    , m_navigation(new QWidget(this))
    , m_previous(new DuruvavButton(st::iconButton, KitIcon::ArrowBack, QString(), m_navigation))
    , m_next(new DuruvavButton(st::iconButton, KitIcon::ChevronRight, QString(), m_navigation))
    , m_close(new DuruvavButton(st::ghostButton, KitIcon::None, common::closeLabel(), this))
    , m_share(new DuruvavButton(st::actionButton, KitIcon::None, common::shareLabel(), this))
{
    const st::SharingStyle &style = st::sharing;
    setObjectName(QStringLiteral("sharePreviewDialog"));
    setFixedWidth(style.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.dialogPadding);
    column->setSpacing(0);
    auto *title = new QLabel(share_sheet_text::previewLabel(), this);
    title->setFont(style.dialogTitle.font());
    column->addWidget(title);
    column->addSpacing(16);
    m_pageLabel->setFont(style.dialogPage.font());
    m_pageLabel->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_pageLabel);
    column->addSpacing(12);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFixedHeight(style.dialogImageHeight);
    column->addWidget(m_image);
    auto *arrows = new QHBoxLayout(m_navigation);
    arrows->setContentsMargins(0, 8, 0, 0);
    m_previous->setToolTip(common::previousLabel());
    m_next->setToolTip(common::nextLabel());
    arrows->addStretch(1);
    arrows->addWidget(m_previous);
    arrows->addWidget(m_next);
    arrows->addStretch(1);
    column->addWidget(m_navigation);
    column->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_share);
    column->addLayout(buttons);
    m_close->setObjectName(QStringLiteral("closeSharePreview"));
    m_share->setObjectName(QStringLiteral("shareFromPreview"));
    // showPage rejects indexes outside the pages, so a click past either end changes nothing.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { showPage(m_index - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { showPage(m_index + 1); });
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        // When no layer is found for the dialog, the click does nothing.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(false);
    });
    connect(m_share, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(true);
    });
    // The page label and arrows appear only for two or more pages. With no pages, showPage(0)
    // returns early and the image stays empty.
    const bool several = m_images.pages.size() > 1;
    m_pageLabel->setVisible(several);
    m_navigation->setVisible(several);
    showPage(0);
}

QCoro::Task<bool> SharePreviewDialog::ask(QWidget *anchor, ExportedImages images)
{
    auto *dialog = new SharePreviewDialog(std::move(images));
    const ui::DialogOptions options; // named: an aggregate in a co_await statement (GCC 12)
    const QVariant answer = co_await ui::Presenter(anchor).showDialog(dialog, options);
    // An invalid answer converts to false, so the result is true only when the layer finished with
    // true.
    co_return answer.toBool();
}

void SharePreviewDialog::showPage(int index)
{
    const int count = int(m_images.pages.size());
    if (index < 0 || index >= count)
        return;
    m_index = index;
    m_pageLabel->setText(share_sheet_text::pageOfText().arg(index + 1).arg(count));
    // The box is the column's inner width, the dialog width minus left and right padding, by the
    // fixed image height.
    const QSize box(st::sharing.dialogWidth - st::sharing.dialogPadding.left() -
                        st::sharing.dialogPadding.right(),
                    st::sharing.dialogImageHeight);
    m_image->setPixmap(fitted(m_images.pages.at(index).image, box, devicePixelRatioF()));
    // The previous arrow is disabled on the first page and the next arrow on the last page.
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index < count - 1);
}

} // namespace brisq::app
