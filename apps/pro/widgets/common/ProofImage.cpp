#include "apps/pro/widgets/common/ProofImage.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/NetworkImage.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;
constexpr double kZoomStep = 1.15;
constexpr int kViewerSize = 520;

QCoro::Task<void> loadProof(QPointer<ProofImage> target, QString link)
{
    const QImage image = co_await loadNetworkImage(link);
    if (target)
        target->setImage(image);
}

QCoro::Task<void> loadIntoViewer(QPointer<QGraphicsView> view, QString link)
{
    const QImage image = co_await loadNetworkImage(link);
    if (!view || image.isNull())
        co_return;
    auto *item = view->scene()->addPixmap(QPixmap::fromImage(image));
    item->setTransformationMode(Qt::SmoothTransformation);
    view->fitInView(item, Qt::KeepAspectRatio);
}

} // namespace

ProofImage::ProofImage(QString link, QWidget *parent)
    : QWidget(parent)
    , m_link(std::move(link))
{
    setObjectName(QStringLiteral("depositProof"));
    setFixedHeight(actionStyle.proofHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(common::paymentProofLabel());
    [[maybe_unused]] QCoro::Task<void> loading = loadProof(QPointer<ProofImage>(this), m_link);
}

void ProofImage::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ProofImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), actionStyle.proofRadius, actionStyle.proofRadius);
    p.setClipPath(clip);
    p.fillRect(rect(), AppThemeColors::of(this).surfaceVariant);
    if (m_image.isNull())
        return;
    // Cropped to fill: scaled to cover the box, centred.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, m_image);
}

void ProofImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

ProofViewer::ProofViewer(QString link, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("depositProofViewer"));
    setMinimumSize(kViewerSize, kViewerSize);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(scene);
    m_view->setBackgroundBrush(Qt::black);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->viewport()->installEventFilter(this);
    column->addWidget(m_view);

    auto *close = new DuruvavButton(st::iconButton, KitIcon::Close, QString(), this);
    close->setObjectName(QStringLiteral("depositProofViewerClose"));
    close->setToolTip(common::closeLabel());
    close->setAccessibleName(close->toolTip());
    close->setFixedSize(actionStyle.viewerClose + 8, actionStyle.viewerClose + 8);
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    m_close = close;

    [[maybe_unused]] QCoro::Task<void> loading =
        loadIntoViewer(QPointer<QGraphicsView>(m_view), std::move(link));
}

bool ProofViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const double factor = wheel->angleDelta().y() > 0 ? kZoomStep : 1 / kZoomStep;
        m_view->scale(factor, factor);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProofViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_close->move(width() - m_close->width() - actionStyle.viewerCloseMargin,
                  actionStyle.viewerCloseMargin);
    m_close->raise();
}

void viewProofImage(const QWidget *anchor, const QString &link)
{
    auto *viewer = new ProofViewer(link);
    ui::DialogOptions options;
    options.maxWidth = kViewerSize;
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(anchor).showDialog(viewer, options);
}

} // namespace brisq::app
