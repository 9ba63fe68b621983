#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/GlobalSearchRow.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::app {

namespace {
constexpr int kMaxWidth = 380;
constexpr int kSideMargin = 8;
constexpr int kGapBelowField = 8;
constexpr int kBottomMargin = 12;
constexpr int kMinHeight = 120;
constexpr int kMaxHeight = 420;
constexpr int kInnerPadding = 8;
constexpr int kGroupGap = 10;
constexpr double kRadius = 8;
constexpr double kShadowOpacity = 0.18;
constexpr int kShadowOffset = 14;
constexpr int kShadowBlur = 28;

QString groupLabel(shared::GlobalSearchKind kind)
{
    switch (kind) {
    case shared::GlobalSearchKind::Client:
        return common::clientsLabel();
    case shared::GlobalSearchKind::Appointment:
        return common::appointmentsLabel();
    case shared::GlobalSearchKind::Service:
        return widgettext::servicesLabel();
    }
    return {};
}
} // namespace

GlobalSearchPanel::GlobalSearchPanel(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(255 * kShadowOpacity)));
    shadow->setOffset(0, kShadowOffset);
    shadow->setBlurRadius(kShadowBlur);
    setGraphicsEffect(shadow);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setFocusPolicy(Qt::NoFocus);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(kInnerPadding, kInnerPadding, kInnerPadding, kInnerPadding);
    m_column->setSpacing(2);
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    AppLocalizationsX::onLanguageChanged(this, [this] { renderTexts(); });
    kit::onThemeChanged(this, [this] { update(); });
    hide();
}

void GlobalSearchPanel::clearContent()
{
    m_rows.clear();
    m_message = nullptr;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void GlobalSearchPanel::showState(State state, const QList<shared::GlobalSearchHit> &hits)
{
    m_state = state;
    m_hits = state == State::Results ? hits : QList<shared::GlobalSearchHit>{};
    m_highlighted = 0;
    renderTexts();
}

void GlobalSearchPanel::addToContent(QWidget *widget)
{
    m_column->addWidget(widget);
    // Shown now: a widget added to a shown parent is only shown by a later event, and until
    // then the content's size leaves it out, so placeUnder would size the panel without it.
    widget->show();
}

void GlobalSearchPanel::renderTexts()
{
    clearContent();
    const auto &c = AppThemeColors::of(this);
    if (m_state != State::Results || m_hits.isEmpty()) {
        QString text;
        if (m_state == State::Loading)
            text = QStringLiteral("\u2026");
        else if (m_state == State::Error)
            text = common::connectionLostText();
        else
            text = widgettext::noResultText();
        m_message = new QLabel(text, m_content);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setFont(st::font::bodySmall.font());
        m_message->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
        addToContent(m_message);
        m_column->addStretch();
        return;
    }
    const shared::GlobalSearchKind kinds[] = {shared::GlobalSearchKind::Client,
                                              shared::GlobalSearchKind::Appointment,
                                              shared::GlobalSearchKind::Service};
    for (shared::GlobalSearchKind kind : kinds) {
        bool headed = false;
        for (const shared::GlobalSearchHit &hit : std::as_const(m_hits)) {
            if (hit.kind != kind)
                continue;
            if (!headed) {
                addToContent(new SectionRule(groupLabel(kind), nullptr, m_content));
                headed = true;
            }
            auto *row = new GlobalSearchRow(hit, m_content);
            const int index = int(m_rows.size());
            connect(row, &GlobalSearchRow::clicked, this, [this, index] { Q_EMIT opened(index); });
            connect(row, &GlobalSearchRow::hovered, this, [this, index] {
                setHighlighted(index);
                Q_EMIT hovered(index);
            });
            addToContent(row);
            m_rows.append(row);
        }
        if (headed)
            m_column->addSpacing(kGroupGap);
    }
    m_column->addStretch();
    setHighlighted(m_highlighted);
}

QString GlobalSearchPanel::message() const
{
    return m_message ? m_message->text() : QString();
}

void GlobalSearchPanel::setHighlighted(int index)
{
    m_highlighted = index;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setHighlighted(i == index);
    if (index >= 0 && index < m_rows.size())
        m_scroll->ensureWidgetVisible(m_rows.at(index), 0, kInnerPadding);
}

void GlobalSearchPanel::placeUnder(const QRect &field)
{
    const QWidget *area = parentWidget();
    const int available = area ? area->width() : field.right();
    const int availableHeight = area ? area->height() : kMaxHeight;
    const int width = std::max(0, std::min(kMaxWidth, available - 2 * kSideMargin));
    int left = (available - width) / 2;
    int top = kSideMargin;
    if (field.isValid()) {
        left = std::clamp(field.right() + 1 - width, kSideMargin,
                          std::max(kSideMargin, available - width - kSideMargin));
        top = field.bottom() + 1 + kGapBelowField;
    }
    const int maxHeight = std::clamp(availableHeight - top - kBottomMargin, kMinHeight, kMaxHeight);
    const int wanted = m_content->sizeHint().height() + 2;
    setGeometry(left, top, width, std::min(wanted, maxHeight));
}

void GlobalSearchPanel::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace brisq::app
