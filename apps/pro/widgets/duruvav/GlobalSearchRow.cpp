#include "apps/pro/widgets/duruvav/GlobalSearchRow.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QMouseEvent>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr int kHeight = 48;
constexpr int kHeightSingle = 36;
constexpr int kPadding = 10;
constexpr int kIcon = 16;
constexpr int kGap = 10;
constexpr double kRadius = 6;
const st::FontStyle kTitle{st::Face::Sans, 13.5, 600};
const st::FontStyle kSubtitle{st::Face::Sans, 11.5};
const st::FontStyle kDate{st::Face::Mono, 11};

KitIcon iconOf(shared::GlobalSearchKind kind)
{
    switch (kind) {
    case shared::GlobalSearchKind::Client:
        return KitIcon::Person;
    case shared::GlobalSearchKind::Appointment:
        return KitIcon::Calendar;
    case shared::GlobalSearchKind::Service:
        return KitIcon::Star;
    }
    return KitIcon::None;
}
} // namespace

GlobalSearchRow::GlobalSearchRow(shared::GlobalSearchHit hit, QWidget *parent)
    : QWidget(parent)
    , m_hit(std::move(hit))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_hit.title);
}

QString GlobalSearchRow::dateText() const
{
    if (m_hit.kind != shared::GlobalSearchKind::Appointment || !m_hit.date)
        return {};
    return AppLocalizationsX::formatInstant(*m_hit.date, QStringLiteral("d MMM · HH:mm"));
}

QSize GlobalSearchRow::sizeHint() const
{
    return {240, m_hit.subtitle.isEmpty() ? kHeightSingle : kHeight};
}

void GlobalSearchRow::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void GlobalSearchRow::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceVariant);
        p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }
    paintKitIcon(p, iconOf(m_hit.kind), QRectF(kPadding, (height() - kIcon) / 2.0, kIcon, kIcon),
                 c.textSecondary);
    int right = width() - kPadding;
    const QString date = dateText();
    if (!date.isEmpty()) {
        const QFont font = kDate.font();
        const int w = QFontMetrics(font).horizontalAdvance(date);
        p.setFont(font);
        p.setPen(c.textSecondary);
        p.drawText(QRect(right - w, 0, w, height()), Qt::AlignVCenter | Qt::AlignRight, date);
        right -= w + kGap;
    }
    const int left = kPadding + kIcon + kGap;
    const int textWidth = std::max(0, right - left);
    const QFont titleFont = kTitle.font();
    const QFont subtitleFont = kSubtitle.font();
    const QFontMetrics tm(titleFont);
    const QFontMetrics sm(subtitleFont);
    const bool two = !m_hit.subtitle.isEmpty();
    const int block = tm.height() + (two ? sm.height() : 0);
    const int top = (height() - block) / 2;
    p.setFont(titleFont);
    p.setPen(c.textPrimary);
    p.drawText(QRect(left, top, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_hit.title, Qt::ElideRight, textWidth));
    if (two) {
        p.setFont(subtitleFont);
        p.setPen(c.textSecondary);
        p.drawText(QRect(left, top + tm.height(), textWidth, sm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(m_hit.subtitle, Qt::ElideRight, textWidth));
    }
}

void GlobalSearchRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Q_EMIT hovered();
}

void GlobalSearchRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace brisq::app
