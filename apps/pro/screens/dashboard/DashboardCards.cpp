/*
 * Builds the activity dashboard's cards as unparented widgets that the caller places in its own
 * layout. Each factory assembles themed labels, glyph buttons and the occupation ring, and reports
 * taps outward through Action callbacks; the click handlers connected here ignore an empty action.
 * Colours are either read from the theme on every paint or re-applied through kit::onThemeChanged,
 * so a theme switch recolours the cards without rebuilding them. The info dialog's content closes
 * itself by finishing the ui::Layer it sits in, and showInfoDialog presents that content through
 * ui::Presenter.
 */
#include "apps/pro/screens/dashboard/DashboardCards.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DashboardStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/RuleLine.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavInkPanel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisq::app::dashboard {

namespace {

// Shorthand for the dashboard style used for every size below; the lambdas given to
// kit::onThemeChanged name st::dashboard directly instead.
const st::DashboardStyle &s = st::dashboard;

// The round info glyph, in the muted colour (or the given one).
class InfoGlyph : public KitButton {
public:
    // The colour is a function rather than a value, so each paint reads the current theme or ink
    // palette.
    InfoGlyph(std::function<QColor()> color, QWidget *parent = nullptr)
        : KitButton(parent)
        , m_color(std::move(color))
    {
        // A 4-pixel margin on each side makes the tap area larger than the icon, and paintEvent
        // takes the margin back off; for example, infoIcon 16 gives a 24×24 button with a 16×16
        // icon.
        setFixedSize(s.infoIcon + 8, s.infoIcon + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        paintKitIcon(p, KitIcon::Info, box, m_color());
    }

private:
    std::function<QColor()> m_color;
};

// A zero delta counts as growth: it gets the success colour here and the up arrow in arrowOf.
QColor deltaColor(double delta)
{
    const AppThemeColors &c = AppThemeColors::of();
    return delta >= 0 ? c.success : c.danger;
}

QString arrowOf(double delta)
{
    return delta >= 0 ? QStringLiteral("↑ ") : QStringLiteral("↓ ");
}

// The amount in the serif face, shrunk to fit the width, in the ink panel's colour.
class FittedAmount : public QWidget {
public:
    // Nothing here is a QLabel, so the amount is also set as the accessible name. The height is
    // fixed at 1.2 times the nominal font size, rounded up; for example, size 40 gives 48 pixels.
    explicit FittedAmount(QString text, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_text(std::move(text))
    {
        setObjectName(QStringLiteral("dashboardHeroAmount"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(s.heroAmount.size * 1.2)));
        setAccessibleName(m_text);
    }
    QString text() const { return m_text; }
    // A small minimum width lets the layout squeeze the amount, and paintEvent then shrinks the
    // font to fit.
    QSize minimumSizeHint() const override { return {40, height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = s.heroAmount.font();
        // The font is scaled by width ÷ natural width, with a floor of 8 pixels; for example, size
        // 40, natural width 300 and widget width 240 give 32.
        const double natural = QFontMetricsF(font).horizontalAdvance(m_text);
        if (natural > width())
            font.setPixelSize(std::max(8, static_cast<int>(s.heroAmount.size * width() / natural)));
        p.setFont(font);
        p.setPen(DuruvavInkPanel::palette().ink);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignBottom, m_text);
    }

private:
    QString m_text;
};

// themedLabel takes the colour role as a member pointer; wrapping is off unless asked for.
QLabel *styledText(const QString &value, const st::FontStyle &font, QColor AppThemeColors::*role,
             bool wrap = false)
{
    QLabel *label = themedLabel(value, font, role);
    label->setWordWrap(wrap);
    return label;
}

// One row of the trends card: icon, label in capitals, value; tappable.
class TrendRow : public KitButton {
public:
    // The icon is not a child widget: addSpacing reserves trendIcon of width for it, and
    // paintEvent draws the icon into that gap, centred vertically. The accessible name is the
    // label as given, not upper-cased.
    TrendRow(KitIcon icon, const QString &label, const QString &value, Action onTap)
        : m_icon(icon)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(s.trendRowPadding);
        row->setSpacing(s.cardGap);
        row->addSpacing(s.trendIcon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(styledText(label.toUpper(), s.trendLabel, &AppThemeColors::textSecondary));
        QLabel *shown = styledText(value, s.trendValue, &AppThemeColors::textPrimary);
        shown->setObjectName(QStringLiteral("dashboardTrendValue"));
        texts->addWidget(shown);
        row->addLayout(texts, 1);
        setAccessibleName(label);
        // The action is copied into the handler, and an empty one makes the tap do nothing.
        connect(this, &QAbstractButton::clicked, this, [onTap] {
            if (onTap)
                onTap();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeColors &c = AppThemeColors::of(this);
        // On hover the whole rectangle is filled, with no rounding, so the hover shows across the
        // full width of the shared card.
        if (isHovered())
            p.fillRect(rect(), c.surfaceVariant);
        const QRectF box(s.trendRowPadding.left(), (height() - s.trendIcon) / 2.0, s.trendIcon,
                         s.trendIcon);
        paintKitIcon(p, m_icon, box, c.accent);
    }

private:
    KitIcon m_icon;
};

} // namespace

// The layout is created in the initialiser list, so column() is usable as soon as the card exists;
// callers put their content into it.
CardBox::CardBox(Action onTap, QWidget *parent)
    : KitButton(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(s.cardPadding);
    m_column->setSpacing(s.cardGap);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap)
            onTap();
    });
}

void CardBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of(this);
    // The half-pixel inset puts the 1-pixel border on whole pixels, so it is not cut off at the
    // widget's edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(c.border);
    p.setBrush(isHovered() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(box, s.radius, s.radius);
    // The focus ring follows keyboard focus; trendsCard switches focus off on its outer card so
    // that only its rows take it.
    if (hasFocus())
        kit::paintFocusRing(p, box, s.radius);
}

OccupationRing::OccupationRing(double rate, QWidget *parent)
    : QWidget(parent)
    , m_rate(rate)
{
    setObjectName(QStringLiteral("dashboardOccupationRing"));
    setFixedSize(s.ring, s.ring);
}

// Converts the percentage into a fraction of the circle: 75 gives 0.75, 132.7 gives a full circle,
// and a negative rate gives no arc.
double OccupationRing::sweep() const
{
    return std::clamp(m_rate / 100.0, 0.0, 1.0);
}

QString OccupationRing::centreText() const
{
    return AppLocalizationsX::formatPercentFigure(m_rate);
}

QSize OccupationRing::sizeHint() const
{
    return {s.ring, s.ring};
}

void OccupationRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of(this);
    // The box is inset by half the pen width so the stroke of the track and the arc stays inside
    // the widget.
    const double half = s.ringWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    // In the dark theme the track uses surfaceVariant; in the light theme it uses a fixed colour
    // from the style.
    QPen track(kit::isDark() ? c.surfaceVariant : QColor::fromRgba(s.ringTrackLight), s.ringWidth);
    p.setPen(track);
    p.drawEllipse(box);
    if (sweep() > 0) {
        // A round cap rounds both ends of the arc. For example, a sweep of 0.25 gives -1440
        // sixteenths of a degree, a quarter circle clockwise from the top.
        QPen arc(c.accent, s.ringWidth, Qt::SolidLine, Qt::RoundCap);
        p.setPen(arc);
        // From the top (90°), clockwise (negative angles), in sixteenths of a degree.
        p.drawArc(box, 90 * 16, -static_cast<int>(std::lround(sweep() * 360 * 16)));
    }
    // The rate with its decimal ("132,7") stays inside the track: a wide one is written smaller.
    const QString rate = centreText();
    // The room for text is the width minus three ring widths: the track on both sides plus one
    // more width of margin. For example, ring 80 and width 8 give 56, and text measuring 70 gives
    // a scale of 0.8.
    const double room = width() - 3 * s.ringWidth;
    const double wide = QFontMetricsF(s.ringRate.font()).horizontalAdvance(rate) +
                        QFontMetricsF(s.ringUnit.font()).horizontalAdvance(QStringLiteral("%"));
    const double scale = wide > room ? room / wide : 1.0;
    const QFont rateFont = s.ringRate.withSize(s.ringRate.size * scale).font();
    const QFont unitFont = s.ringUnit.withSize(s.ringUnit.size * scale).font();
    const double rateWidth = QFontMetricsF(rateFont).horizontalAdvance(rate);
    const double unitWidth = QFontMetricsF(unitFont).horizontalAdvance(QStringLiteral("%"));
    // The rate and the "%" together are centred horizontally, each measured in its own scaled
    // font.
    const double left = (width() - rateWidth - unitWidth) / 2;
    // The baseline sits 0.35 of the scaled rate size below the middle, so the digits sit around
    // the centre.
    const double baseline = height() / 2.0 + s.ringRate.size * scale * 0.35;
    p.setPen(c.textPrimary);
    p.setFont(rateFont);
    p.drawText(QPointF(left, baseline), rate);
    p.setPen(c.textSecondary);
    p.setFont(unitFont);
    p.drawText(QPointF(left + rateWidth, baseline), QStringLiteral("%"));
}

// The glyph uses the muted text colour, read on each paint. Every icon has the same fixed
// accessible name; the object name is what tells them apart.
QWidget *infoIcon(const QString &objectName, Action onInfo)
{
    auto *icon = new InfoGlyph([] { return AppThemeColors::of().textSecondary; });
    icon->setObjectName(objectName);
    icon->setAccessibleName(QStringLiteral("info"));
    QObject::connect(icon, &QAbstractButton::clicked, icon, [onInfo] {
        if (onInfo)
            onInfo();
    });
    return icon;
}

// Returns nullptr when there is no delta, and callers add the badge only when one comes back.
QWidget *deltaBadge(std::optional<double> delta)
{
    if (!delta)
        return nullptr;
    auto *label = new QLabel(arrowOf(*delta) + shared::stats::deltaLabelOf(delta));
    label->setObjectName(QStringLiteral("dashboardDelta"));
    label->setFont(s.delta.font());
    const double value = *delta;
    // The delta is captured by value, so a theme change recolours the badge without reading the
    // figure again.
    kit::onThemeChanged(label, [label, value] { setLabelTextColor(label, deltaColor(value)); });
    return label;
}

// The label and the info glyph use the ink panel's palette instead of the app theme, because they
// are drawn on the dark panel. The stretch pushes the delta badge to the right edge. The content
// is then wrapped in DuruvavInkPanel, which receives the padding and the tap action.
QWidget *heroRevenueCard(dashtext::Mode mode, double revenue, std::optional<double> delta,
                         Action onInfo, Action onTap)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.cardGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(inkPanelText(dashtext::revenueLabel(mode).toUpper(), s.heroLabel, &InkPalette::muted));
    auto *info = new InfoGlyph([] { return DuruvavInkPanel::palette().muted; });
    info->setObjectName(QStringLiteral("dashboardRevenueInfo"));
    QObject::connect(info, &QAbstractButton::clicked, info, [onInfo] {
        if (onInfo)
            onInfo();
    });
    top->addWidget(info);
    top->addStretch();
    if (QWidget *badge = deltaBadge(delta))
        top->addWidget(badge);
    column->addLayout(top);
    column->addWidget(new FittedAmount(AppLocalizationsX::formatAmount(revenue)));
    auto *panel = new DuruvavInkPanel(content, s.heroPadding, std::move(onTap));
    panel->setObjectName(QStringLiteral("dashboardHeroRevenue"));
    return panel;
}

// The ring sits on the left, centred vertically. The text column takes the rest of the width, with
// the title and info icon, the wrapped free-time line, and the optional badge.
QWidget *occupationCard(double rate, std::optional<double> delta, Action onInfo, Action onTap)
{
    auto *card = new CardBox(std::move(onTap));
    card->setObjectName(QStringLiteral("dashboardOccupation"));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(new OccupationRing(rate), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    titleRow->addWidget(styledText(dashtext::occupationTitle(), s.cardTitle, &AppThemeColors::textPrimary));
    titleRow->addWidget(infoIcon(QStringLiteral("dashboardOccupationInfo"), std::move(onInfo)));
    titleRow->addStretch();
    texts->addLayout(titleRow);
    QLabel *free = styledText(dashtext::occupationFree(rate), s.cardText, &AppThemeColors::textSecondary, true);
    free->setObjectName(QStringLiteral("dashboardOccupationFree"));
    texts->addWidget(free);
    if (QWidget *badge = deltaBadge(delta))
        texts->addWidget(badge);
    row->addLayout(texts, 1);
    card->column()->addLayout(row);
    return card;
}

// The gift icon is a pixmap, not a glyph button, so it is rendered again in the theme's gold on
// each theme change.
QWidget *loyaltyCard(dashtext::Mode mode, const shared::stats::DashboardFigures &figures,
                     Action onInfo, Action onTap)
{
    auto *card = new CardBox(std::move(onTap));
    card->setObjectName(QStringLiteral("dashboardLoyalty"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *gift = new QLabel;
    gift->setFixedSize(s.trendIcon, s.trendIcon);
    kit::onThemeChanged(gift, [gift] {
        gift->setPixmap(Glyph(KitIcon::Gift).toIcon(AppThemeColors::of().gold, st::dashboard.trendIcon)
                            .pixmap(st::dashboard.trendIcon, st::dashboard.trendIcon));
    });
    titleRow->addWidget(gift);
    QLabel *title = styledText(dashtext::loyaltyTitle(figures.loyaltyRewards), s.cardTitle,
                         &AppThemeColors::textPrimary);
    title->setObjectName(QStringLiteral("dashboardLoyaltyTitle"));
    titleRow->addWidget(title);
    titleRow->addWidget(infoIcon(QStringLiteral("dashboardLoyaltyInfo"), std::move(onInfo)));
    titleRow->addStretch();
    card->column()->addLayout(titleRow);
    QLabel *subtitle = styledText(dashtext::loyaltySubtitle(mode, figures.loyaltyDiscounts,
                                                      figures.loyaltyFreeServices),
                            s.cardText, &AppThemeColors::textSecondary, true);
    subtitle->setObjectName(QStringLiteral("dashboardLoyaltySubtitle"));
    card->column()->addWidget(subtitle);
    return card;
}

// The section rule sits above one card that holds three rows separated by dividers. The outer card
// has an empty action and no focus, so taps and focus go only to the rows.
QWidget *trendsCard(dashtext::Mode mode, const shared::stats::DashboardFigures &figures,
                    Action onService, Action onHour, Action onDay)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardTrends"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.inSection);
    column->addWidget(new SectionRule(dashtext::trendsSection()));
    auto *card = new CardBox({});
    card->setFocusPolicy(Qt::NoFocus);
    card->column()->setContentsMargins(0, 0, 0, 0);
    card->column()->setSpacing(0);
    card->column()->addWidget(new TrendRow(KitIcon::Star, dashtext::topServiceLabel(mode),
                                           figures.topService, std::move(onService)));
    card->column()->addWidget(new RuleLine(&AppThemeColors::divider));
    card->column()->addWidget(new TrendRow(KitIcon::Clock, dashtext::topHourLabel(mode),
                                           figures.topHour, std::move(onHour)));
    card->column()->addWidget(new RuleLine(&AppThemeColors::divider));
    card->column()->addWidget(new TrendRow(KitIcon::Calendar, dashtext::topDayLabel(mode),
                                           figures.topDay, std::move(onDay)));
    column->addWidget(card);
    return box;
}

// The border comes from a style sheet that selects the banner by its object name and is rebuilt
// with the warning colour on each theme change. A plain QWidget paints its style-sheet border only
// when WA_StyledBackground is set.
QWidget *truncatedBanner()
{
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("dashboardTruncated"));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(s.bannerPadding);
    row->setSpacing(8);
    row->addWidget(new InfoGlyph([] { return AppThemeColors::of().warning; }), 0, Qt::AlignTop);
    row->addWidget(styledText(dashtext::truncatedNotice(), s.bannerText, &AppThemeColors::textPrimary, true), 1);
    banner->setStyleSheet(QString());
    kit::onThemeChanged(banner, [banner] {
        banner->setStyleSheet(QStringLiteral("#dashboardTruncated { border: 1px solid %1; border-radius: %2px; }")
                                  .arg(AppThemeColors::of().warning.name())
                                  .arg(st::dashboard.radius));
    });
    banner->setAttribute(Qt::WA_StyledBackground);
    return banner;
}

// The width is fixed, and the body text is set as HTML from paragraphHtml so that the dialog's
// line height applies.
QWidget *infoDialogContent(dashtext::Info info, dashtext::Mode mode)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardInfoDialog"));
    content->setFixedWidth(s.dialogWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(s.dialogPadding);
    column->setSpacing(s.cardGap);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(new InfoGlyph([] { return AppThemeColors::of().accent; }));
    titleRow->addWidget(styledText(dashtext::infoTitle(info, mode), s.dialogTitle, &AppThemeColors::textPrimary, true), 1);
    column->addLayout(titleRow);
    QLabel *body = styledText(QString(), s.dialogText, &AppThemeColors::textSecondary, true);
    body->setObjectName(QStringLiteral("dashboardInfoText"));
    body->setText(paragraphHtml(dashtext::infoText(info, mode), s.dialogText.font(), s.dialogLineHeight));
    column->addWidget(body);
    auto *ok = new DuruvavButton(st::ghostButton, Glyph(), QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("dashboardInfoOk"));
    // The OK button finishes the ui::Layer that holds the content, with an empty result; when the
    // content is shown outside a layer, the tap does nothing.
    QObject::connect(ok, &QAbstractButton::clicked, content, [content] {
        if (ui::Layer *layer = ui::Layer::of(content))
            layer->finish(QVariant());
    });
    column->addWidget(ok, 0, Qt::AlignRight);
    return content;
}

// The task that showDialog returns is neither awaited nor kept, so the caller does not wait for
// the dialog to close.
void showInfoDialog(QWidget *context, dashtext::Info info, dashtext::Mode mode)
{
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(context).showDialog(infoDialogContent(info, mode));
}

} // namespace brisq::app::dashboard
