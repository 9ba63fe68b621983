/*
 * Draws one notification row by hand and turns pointer input on it into either a tap or a swipe
 * that removes it. contentHeight and paintEvent test the same optional lines (summary, reason), so
 * the height reserved and the lines drawn agree, and setContent relays the card out when they
 * change. During a leftward drag, m_dragOffset shifts both the painted card and the delete button.
 * Releasing past the swipe share, or pressing delete, runs dismiss: it emits dismissed at once and
 * slides the offset to minus the width, then collapse shrinks the fixed height to zero, hides the
 * card and emits collapsed. Once m_dismissing is set, new presses, drags and a second dismiss are
 * ignored.
 */
#include "apps/pro/screens/notifications/NotificationCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/RelativeTime.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/notifications/NotificationLook.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace brisq::app {

namespace {

namespace notifs = shared::tables::pro_notifications;
using namespace notifications;

const st::NotificationCardStyle &cardStyle()
{
    return st::notificationCard;
}

int lineHeight(const st::FontStyle &font)
{
    return QFontMetrics(font.font()).height();
}

// When the created-at value does not read as a stored instant, the current time is used, so such a
// card shows as just created instead of showing no time.
QString timeOf(const QVariantMap &notification)
{
    const QDateTime created =
        shared::storedInstant(notification.value(notifs::legacy_key::createdAt)).value_or(nowUtc());
    return relativeTimeFromNow(created);
}

} // namespace

NotificationCard::NotificationCard(QVariantMap notification, bool read,
                                   std::optional<QString> workerName, QWidget *parent)
    : QWidget(parent)
    , m_notification(std::move(notification))
    , m_read(read)
    , m_worker(std::move(workerName))
    , m_delete(new DuruvavIconButton(KitIcon::Trash, QString(), this))
{
    setObjectName(QStringLiteral("notificationCard"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_delete->setObjectName(QStringLiteral("notificationDeleteButton"));
    connect(m_delete, &QAbstractButton::clicked, this, &NotificationCard::dismiss);
    // The delete button is built with empty text; its tooltip and accessible name are set in this
    // language callback, so they follow a language switch.
    AppLocalizationsX::onLanguageChanged(this, [this] {
        const QString label = common::deleteLabel();
        m_delete->setToolTip(label);
        m_delete->setAccessibleName(label);
        update();
    });
}

QString NotificationCard::id() const
{
    return m_notification.value(notifs::col::id).toString();
}

void NotificationCard::setRead(bool read)
{
    m_read = read;
    update();
}

void NotificationCard::setContent(QVariantMap notification, bool read,
                                  std::optional<QString> workerName)
{
    // A refresh with identical content returns here, so it causes no relayout or repaint; the map
    // comparison compares the values.
    if (read == m_read && workerName == m_worker && notification == m_notification)
        return;
    m_notification = std::move(notification);
    m_read = read;
    m_worker = std::move(workerName);
    updateGeometry(); // a summary or reason line may have come or gone
    placeDeleteButton();
    update();
}

QStringList NotificationCard::texts() const
{
    // The order is label, summary, optional reason, time, optional staff name, the same order in
    // which paintEvent draws them.
    QStringList texts{cardLook(shared::notifications::cardKindOf(m_notification)).label,
                      summaryOf(m_notification)};
    if (const std::optional<QString> reason = reasonLineOf(m_notification))
        texts << *reason;
    texts << timeOf(m_notification);
    if (m_worker)
        texts << *m_worker;
    // Drops entries that compare equal to an empty string, such as a missing summary, so tests see
    // only the texts that are actually drawn.
    texts.removeAll(QString());
    return texts;
}

int NotificationCard::contentHeight() const
{
    const st::NotificationCardStyle &s = cardStyle();
    // The label and time lines are always counted; the summary and reason each add a gap and a
    // line only when present. For example, label 18, time 16, gap 4 and a summary of 18 give
    // 18+4+16+4+18 = 60; with a 40 tile and padding 12 and 12, the height is 84.
    int lines = lineHeight(s.label) + s.lineGap + lineHeight(s.time);
    if (!summaryOf(m_notification).isEmpty())
        lines += s.lineGap + lineHeight(s.summary);
    if (reasonLineOf(m_notification))
        lines += s.lineGap + lineHeight(s.reason);
    // The text block is never shorter than the tile, so a card with only a label and a time still
    // fits its icon tile.
    return s.padding.top() + qMax(lines, s.tile) + s.padding.bottom();
}

QSize NotificationCard::sizeHint() const
{
    const st::NotificationCardStyle &s = cardStyle();
    // The width counts only fixed parts (padding, tile, gap, delete button), so long text never
    // widens the card; paintEvent elides the text instead.
    return {s.padding.left() + s.tile + s.tileGap + m_delete->sizeHint().width() +
                s.padding.right(),
            contentHeight()};
}

QSize NotificationCard::minimumSizeHint() const
{
    // Layouts may not shrink the card below its hint, which keeps the tile and the delete button
    // from overlapping.
    return sizeHint();
}

void NotificationCard::resizeEvent(QResizeEvent *)
{
    placeDeleteButton();
}

void NotificationCard::placeDeleteButton()
{
    const QSize size = m_delete->sizeHint();
    // The button follows m_dragOffset, so it slides with the painted card. It is centred on
    // contentHeight rather than height(), so it stays put while collapse shrinks the widget.
    m_delete->setGeometry(width() - cardStyle().padding.right() - size.width() + m_dragOffset,
                          (contentHeight() - size.height()) / 2, size.width(), size.height());
}

void NotificationCard::paintEvent(QPaintEvent *)
{
    const st::NotificationCardStyle &s = cardStyle();
    const AppThemeColors &colors = AppThemeColors::of(this);
    const KindLook look = cardLook(shared::notifications::cardKindOf(m_notification));
    const QColor accent = colors.*look.accent;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // m_dragOffset is zero or negative, so this shifts everything painted below leftward during a
    // drag or the slide-out.
    p.translate(m_dragOffset, 0);
    if (m_read)
        p.setOpacity(s.readOpacity);
    // The half-pixel inset centres the 1px border on pixel centres and keeps it inside the widget.
    const QRectF card = QRectF(0, 0, width(), contentHeight()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colors.border, 1));
    p.setBrush(colors.surface);
    p.drawRoundedRect(card, s.radius, s.radius);

    const QRectF tile(s.padding.left(), s.padding.top(), s.tile, s.tile);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(accent, s.tileAlpha));
    p.drawRoundedRect(tile, s.tileRadius, s.tileRadius);
    const double inset = (s.tile - s.icon) / 2.0;
    paintKitIcon(p, look.icon, tile.adjusted(inset, inset, -inset, -inset), accent);

    const int left = int(tile.right()) + s.tileGap;
    // The text column stops one gap before the delete button; qMax keeps the elision width from
    // going negative on a very narrow card.
    const int right = width() - s.padding.right() - m_delete->width() - s.tileGap;
    const int textWidth = qMax(0, right - left);
    int y = s.padding.top();
    auto drawLine = [&](const QString &text, const st::FontStyle &font, const QColor &color,
                        int indent = 0) {
        const QFont f = font.font();
        p.setFont(f);
        p.setPen(color);
        const QFontMetrics metrics(f);
        const QString elided = metrics.elidedText(text, Qt::ElideRight, textWidth - indent);
        p.drawText(QRect(left + indent, y, textWidth - indent, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, elided);
        y += metrics.height() + s.lineGap;
    };
    // Unread cards get the accent dot, centred on the label line, and the label is indented by the
    // dot plus two clock gaps to clear it.
    if (!m_read) {
        const QFontMetrics metrics(s.label.font());
        const double r = s.dot / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(left + r, y + metrics.height() / 2.0), r, r);
        drawLine(look.label, s.label, colors.textPrimary, s.dot + s.clockGap * 2);
    } else {
        drawLine(look.label, s.label, colors.textPrimary);
    }
    const QString summary = summaryOf(m_notification);
    if (!summary.isEmpty())
        drawLine(summary, s.summary, colors.textSecondary);
    if (const std::optional<QString> reason = reasonLineOf(m_notification))
        drawLine(*reason, s.reason, colors.danger);
    const QFontMetrics timeMetrics(s.time.font());
    // The clock icon is centred vertically on the time line at the current y; the time text is
    // then indented by the icon width plus a gap.
    const QRectF clock(left, y + (timeMetrics.height() - s.clock) / 2.0, s.clock, s.clock);
    paintKitIcon(p, KitIcon::Clock, clock, colors.textSecondary);
    QString time = timeOf(m_notification);
    if (m_worker)
        time += QStringLiteral(" · ") + *m_worker;
    drawLine(time, s.time, colors.textSecondary, s.clock + s.clockGap);
}

void NotificationCard::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the gesture; the press point is kept until release and marks that a
    // gesture is under way.
    if (event->button() == Qt::LeftButton && !m_dismissing)
        m_pressAt = event->position().toPoint();
}

void NotificationCard::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || m_dismissing)
        return;
    const int dx = event->position().toPoint().x() - m_pressAt->x();
    // A drag starts only after a leftward move beyond the system drag distance, and the offset is
    // clamped to zero or less. With a distance of 10, dx -8 does nothing, while dx -12 starts the
    // drag at offset -12.
    if (!m_dragging && dx < -QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging) {
        m_dragOffset = qMin(0, dx);
        placeDeleteButton();
        update();
    }
}

void NotificationCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressAt || event->button() != Qt::LeftButton)
        return;
    m_pressAt.reset();
    if (!m_dragging) {
        // Without a drag, a release counts as a tap only if it lands inside the card, so sliding
        // the pointer off before releasing cancels the tap.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT tapped();
        return;
    }
    m_dragging = false;
    // For example, with a width of 400 and a swipe share of 0.5, an offset of -200 or further
    // dismisses; anything shorter snaps back to zero below.
    if (-m_dragOffset >= width() * cardStyle().swipeFraction) {
        dismiss();
        return;
    }
    m_dragOffset = 0;
    placeDeleteButton();
    update();
}

void NotificationCard::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    m_delete->setEnabled(false);
    // dismissed is emitted before any animation, so listeners can act on the row at once;
    // isLeaving already reports true by then.
    Q_EMIT dismissed();
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(m_dragOffset);
    // The slide starts from the current offset, so after a swipe the card keeps moving from where
    // the finger left it.
    m_animation->setEndValue(-width());
    m_animation->setDuration(cardStyle().slideMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_dragOffset = value.toInt();
        placeDeleteButton();
        update();
    });
    // The height collapse begins only after the slide-out has finished.
    connect(m_animation, &QVariantAnimation::finished, this, &NotificationCard::collapse);
    m_animation->start();
}

void NotificationCard::collapse()
{
    auto *closing = new QVariantAnimation(this);
    closing->setStartValue(height());
    closing->setEndValue(0);
    closing->setDuration(cardStyle().collapseMs);
    connect(closing, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFixedHeight(value.toInt()); });
    // The card is hidden, not deleted, before collapsed is emitted; removing it is left to whoever
    // listens.
    connect(closing, &QVariantAnimation::finished, this, [this] {
        hide();
        Q_EMIT collapsed();
    });
    // This animation deletes itself when done; the slide animation is only parented to the card.
    closing->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace brisq::app
