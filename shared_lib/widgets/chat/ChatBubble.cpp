/*
 * Builds one message bubble: a content label (wrapped plain text, or a fixed-size photo
 * placeholder) above a time label written in the given zone. paintEvent fills a rounded shape
 * whose bottom corner on the sender's side is tight, and draws a photo mark over the placeholder
 * until loadPhoto has set the picture. loadPhoto asks MessagesService for a link to the image
 * path, downloads it with the given network manager, crops it to the placeholder size and rounds
 * its corners. A right click, or a left press held at least kLongPressMs, on the other party's
 * bubble emits reportRequested.
 */
#include "shared_lib/widgets/chat/ChatBubble.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/UiTheme.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::shared {

namespace {
constexpr double kRadius = 16;
constexpr double kTailRadius = 4;
constexpr double kPhotoRadius = 12;
constexpr int kLongPressMs = 500;
constexpr QMargins kTextPadding{14, 9, 14, 9};
constexpr QMargins kPhotoPadding{4, 4, 4, 4};
constexpr int kTimeGap = 2;
constexpr double kBodySize = 14;
constexpr double kTimeSize = 10;
constexpr double kTimeOpacity = 0.7;

QString timeText(const QDateTime &at, const std::optional<QTimeZone> &zone)
{
    // The time is first moved into the zone by atSalon, then written in the current locale's short
    // time format.
    return QLocale().toString(atSalon(at, zone).time(), QLocale::ShortFormat);
}

// Each corner is a quadratic curve whose control point is the rectangle's corner itself. For an
// own bubble 100 wide, the bottom right runs from (100, bottom − 4) to (96, bottom), while the
// other corners span 16.
QPainterPath bubblePath(const QRectF &r, bool own)
{
    // Corners clockwise from the top left; the sender's bottom corner is the tail.
    const double tl = kRadius;
    const double tr = kRadius;
    const double br = own ? kTailRadius : kRadius;
    const double bl = own ? kRadius : kTailRadius;
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
    return path;
}

// The output starts transparent, so whatever the rounded clip cuts away stays see-through.
QPixmap rounded(const QPixmap &source, double radius)
{
    QPixmap out(source.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(out.rect()), radius, radius);
    p.setClipPath(clip);
    p.drawPixmap(0, 0, source);
    return out;
}

} // namespace

ChatBubble::ChatBubble(const ChatMessage &message, bool own, const Look &look,
                       MessagesService *service, QNetworkAccessManager *network, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_own(own)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(kTimeGap);
    m_content = new QLabel(this);
    m_time = new QLabel(timeText(message.createdAt, look.zone), this);
    m_content->setObjectName(own ? QStringLiteral("chatOwnText") : QStringLiteral("chatOtherText"));
    m_time->setObjectName(own ? QStringLiteral("chatOwnTime") : QStringLiteral("chatOtherTime"));
    m_time->setAlignment(own ? Qt::AlignRight : Qt::AlignLeft);
    if (message.isPhoto()) {
        column->setContentsMargins(kPhotoPadding);
        m_content->setFixedSize(kPhotoPlaceholder);
        m_content->setAlignment(Qt::AlignCenter);
        m_content->setAccessibleName(look.photoLabel);
        m_time->setContentsMargins(0, 0, 6, 2);
    } else {
        column->setContentsMargins(kTextPadding);
        m_content->setText(message.body.value_or(QString()));
        m_content->setWordWrap(true);
        m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_content->setTextFormat(Qt::PlainText);
    }
    column->addWidget(m_content);
    column->addWidget(m_time);
    applyStyle();
    connect(ui::UiTheme::instance(), &ui::UiTheme::changed, this, &ChatBubble::applyStyle);
    // A photo loads only when both a service and a network manager are given; otherwise the
    // placeholder stays. The task is not kept, so loadPhoto guards itself against the bubble being
    // deleted while it waits.
    if (message.isPhoto() && service && network) {
        [[maybe_unused]] QCoro::Task<void> loading = loadPhoto(service, network);
    }
}

QCoro::Task<void> ChatBubble::loadPhoto(MessagesService *service, QNetworkAccessManager *network)
{
    // Both objects may be deleted while the coroutine is suspended; each resume checks them before
    // use.
    QPointer<ChatBubble> self(this);
    QPointer<QNetworkAccessManager> manager(network);
    const backend::Outcome<QString> link =
        co_await backend::outcomeOf(service->imageUrl(*m_message.imagePath));
    if (!self || !manager)
        co_return;
    if (!link.ok()) {
        logError(QStringLiteral("ChatBubble.imageUrl"), link.error());
        co_return;
    }
    QNetworkReply *reply = manager->get(QNetworkRequest(QUrl(link.value())));
    // A reply that has already finished would never emit finished again, so waiting on it would
    // never resume.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    // The reply is freed only on a later turn of the event loop, so it can still be read below.
    reply->deleteLater();
    if (!self)
        co_return;
    QPixmap photo;
    // A network error and data that is not an image both end here; the placeholder stays.
    if (reply->error() != QNetworkReply::NoError || !photo.loadFromData(reply->readAll())) {
        logError(QStringLiteral("ChatBubble.photo"), reply->errorString());
        co_return;
    }
    // Expanding scales the photo until it covers 200×150, then the copy crops from the top left. A
    // 400×400 photo becomes 200×200 and keeps its top 150 rows.
    const QPixmap scaled =
        photo.scaled(kPhotoPlaceholder, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            .copy(QRect(QPoint(0, 0), kPhotoPlaceholder));
    m_content->setPixmap(rounded(scaled, kPhotoRadius));
    // From now on paintEvent stops drawing the placeholder behind the label.
    m_photoLoaded = true;
}

void ChatBubble::applyStyle()
{
    // Colours come from the thread's one style sheet (styleSheet()), fonts from here.
    m_content->setFont(ui::UiTheme::bodyFont(kBodySize));
    m_time->setFont(ui::UiTheme::bodyFont(kTimeSize));
    update();
}

QString ChatBubble::styleSheet()
{
    const ui::UiStyle &style = ui::UiTheme::style();
    // Time labels use the text colour at 0.7 alpha, written as #AARRGGBB so the sheet keeps the
    // transparency.
    const auto faded = [](QColor c) {
        c.setAlphaF(float(kTimeOpacity));
        return c.name(QColor::HexArgb);
    };
    return QStringLiteral("QLabel#chatOwnText { color: %1; background: transparent; }"
                          " QLabel#chatOwnTime { color: %2; background: transparent; }"
                          " QLabel#chatOtherText { color: %3; background: transparent; }"
                          " QLabel#chatOtherTime { color: %4; background: transparent; }")
        .arg(style.onPrimary.name(QColor::HexArgb), faded(style.onPrimary),
             style.onSurface.name(QColor::HexArgb), faded(style.onSurface));
}

void ChatBubble::paintEvent(QPaintEvent *)
{
    const ui::UiStyle &style = ui::UiTheme::style();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_own ? style.primary : style.surface);
    p.drawPath(bubblePath(QRectF(rect()), m_own));
    // The placeholder is drawn where the content label sits, so it sits behind the empty label
    // until the photo arrives.
    if (m_message.isPhoto() && !m_photoLoaded) {
        const QRectF placeholder = QRectF(m_content->geometry());
        p.setBrush(style.background);
        p.drawRoundedRect(placeholder, kPhotoRadius, kPhotoRadius);
        // A simple photo mark: a frame with a sun and a hill.
        const QPointF c = placeholder.center();
        p.setPen(QPen(style.onSurfaceVariant, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(c.x() - 14, c.y() - 11, 28, 22), 3, 3);
        p.drawEllipse(QPointF(c.x() + 5, c.y() - 4), 2.5, 2.5);
        p.drawPolyline(QPolygonF({QPointF(c.x() - 12, c.y() + 8), QPointF(c.x() - 4, c.y()),
                                  QPointF(c.x() + 3, c.y() + 7)}));
    }
}

void ChatBubble::contextMenuEvent(QContextMenuEvent *event)
{
    // The viewer cannot report their own messages; those menu events go to the default handling.
    if (m_own)
        return QWidget::contextMenuEvent(event);
    event->accept();
    Q_EMIT reportRequested(m_message);
}

void ChatBubble::mousePressEvent(QMouseEvent *event)
{
    // Only a left press records a time; any other button stores −1, so its release never counts as
    // a long press.
    m_pressedAt = event->button() == Qt::LeftButton ? QDateTime::currentMSecsSinceEpoch() : -1;
    QWidget::mousePressEvent(event);
}

void ChatBubble::mouseReleaseEvent(QMouseEvent *event)
{
    // A press at t released at t + 600 ms is a long press; a release at t + 300 ms is a normal
    // click.
    const bool longPress =
        m_pressedAt >= 0 && QDateTime::currentMSecsSinceEpoch() - m_pressedAt >= kLongPressMs;
    m_pressedAt = -1;
    // The release must land inside the bubble, so dragging off it cancels the report.
    if (longPress && !m_own && rect().contains(event->position().toPoint())) {
        Q_EMIT reportRequested(m_message);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace brisq::shared
