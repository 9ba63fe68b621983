/*
 * Builds the loyalty dashboard's rewards headline as a widget tree wrapped in a DuruvavInkPanel: a
 * capitalised caption, the count of rewards used in large type, a one-pixel rule, then a wrapping
 * row of small figures. figure() stacks a value over a label. The value label is made beforehand
 * by inkValue() or ratingValue(), so the caller picks its colour while figure() sets its text,
 * font and object name. The FlowLayout lets the figures move onto further lines when the panel is
 * narrow.
 */
#include "apps/pro/screens/loyalty/LoyaltyRewardsPanel.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/loyalty/LoyaltyTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/LoyaltyStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavInkPanel.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

namespace {

// Every spacing and font below is read from this one shared loyalty style.
const st::LoyaltyStyle &s = st::loyalty;

// The panel's one-pixel rule.
class InkRule : public QWidget {
public:
    InkRule() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The hairline colour is read from the ink panel's palette at each paint, so the rule
        // follows that palette rather than a colour fixed at construction.
        QPainter(this).fillRect(rect(), DuruvavInkPanel::palette().hairline);
    }
};

// A small figure: its value over its label in capitals.
QWidget *figure(const char *name, const QString &value, const QString &label, QLabel *valueLabel)
{
    auto *box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.figureInner);
    valueLabel->setText(value);
    // Setting the font here gives labels made without a style, such as ratingValue()'s, the same
    // figure font as inkValue()'s.
    valueLabel->setFont(s.figureValue.font());
    // Every figure value shares this object name; the box's name (the name argument) is what tells
    // the figures apart.
    valueLabel->setObjectName(QStringLiteral("loyaltyFigureValue"));
    column->addWidget(valueLabel);
    column->addWidget(inkPanelText(label.toUpper(), s.figureLabel, &InkPalette::muted));
    return box;
}

QLabel *inkValue()
{
    return inkPanelText(QString(), s.figureValue, &InkPalette::ink);
}

// The value granted, in the theme's rating colour.
QLabel *ratingValue()
{
    auto *label = new QLabel;
    setThemedTextColor(label, &AppThemeColors::gold);
    return label;
}

} // namespace

QWidget *rewardsPanel(const shared::LoyaltyRewardFigures &figures)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(inkPanelText(loyaltytext::rewardsCaption().toUpper(), s.panelCaption, &InkPalette::muted));
    column->addSpacing(s.afterCaption);
    QLabel *used = inkPanelText(QString(), s.rewardsUsed, &InkPalette::ink);
    used->setObjectName(QStringLiteral("loyaltyRewardsUsed"));
    // The count goes in as paragraph HTML so its line height applies; the accessible name below
    // carries the plain number instead.
    used->setText(paragraphHtml(QString::number(figures.rewardsUsed), s.rewardsUsed.font(),
                                s.rewardsUsedLineHeight));
    used->setAccessibleName(QString::number(figures.rewardsUsed));
    column->addWidget(used);
    column->addSpacing(s.aroundRule);
    column->addWidget(new InkRule);
    column->addSpacing(s.aroundRule);
    auto *wrap = new QWidget;
    auto *flow = new FlowLayout(s.figureGapAcross, s.figureGapDown, wrap);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(figure("loyaltyDiscounts", QString::number(figures.discounts),
                           loyaltytext::discountsApplied(), inkValue()));
    flow->addWidget(figure("loyaltyFreeServices", QString::number(figures.freeServices),
                           loyaltytext::freeServices(), inkValue()));
    // Only a strictly positive value adds this third figure; at 0 or below the flow holds just the
    // discounts and free services.
    if (figures.valueGranted > 0)
        flow->addWidget(figure("loyaltyValueGranted", AppLocalizationsX::formatAmount(figures.valueGranted),
                               loyaltytext::valueGranted(), ratingValue()));
    column->addWidget(wrap);
    // The panel takes the content and puts s.panelPadding around it.
    auto *panel = new DuruvavInkPanel(content, s.panelPadding);
    panel->setObjectName(QStringLiteral("loyaltyRewardsPanel"));
    return panel;
}

} // namespace brisq::app::loyalty
