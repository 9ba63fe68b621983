/*
 * Shared pieces for the loyalty screens: an app bar, a heading, an information box, a muted text,
 * a stepper and a card. Each builder creates its widgets under the given parent and returns the
 * outer one. The stepper only reports presses and leaves the value and its bounds to its owner
 * through setState. InfoBox and LoyaltyCard paint their own backgrounds from the widget's theme
 * colours.
 */
#include "apps/pro/screens/loyalty/LoyaltyParts.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/TitleAppBar.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

namespace {

// The icon is aligned to the top, so it stays beside the first line when the text wraps.
class InfoBox : public QWidget {
public:
    InfoBox(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(style.infoPadding);
        row->setSpacing(style.rowGap);
        auto *icon = new DuruvavGlyph(KitIcon::Info, style.infoIcon, &AppThemeColors::accent, this);
        row->addWidget(icon, 0, Qt::AlignTop);
        QLabel *label = themedLabel(text, style.info, &AppThemeColors::textSecondary, this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
    }

protected:
    // Only the rounded background is painted here; the children draw over it, with the choice
    // radius used for both corners.
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accentContainer);
        p.drawRoundedRect(QRectF(rect()), st::loyaltyEditor.choiceRadius, st::loyaltyEditor.choiceRadius);
    }
};

class LoyaltyCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintCard(this, AppThemeColors::of(this).surface); }
};

// The button is square at the stepper size with its padding removed, so the sign fits inside it.
// It takes focus by tab only, so a click does not take focus. The button shows only a sign, so the
// name serves as both its accessible name and its tooltip.
QPushButton *stepButton(const QString &text, const QString &name, QWidget *parent)
{
    QPushButton *button = variantButton(text, ButtonVariant::Outlined, parent);
    button->setStyleSheet(QStringLiteral("padding: 0px;"));
    button->setFixedSize(st::loyaltyEditor.stepperButton, st::loyaltyEditor.stepperButton);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

// Any language other than French maps to Spanish; an English interface, for example, gets the
// Spanish rule texts.
shared::LoyaltyLanguage currentLoyaltyLanguage()
{
    return AppLanguage::instance()->locale().language() == QLocale::French
               ? shared::LoyaltyLanguage::French
               : shared::LoyaltyLanguage::Spanish;
}

QWidget *loyaltyAppBar(const QString &title, std::function<void()> onBack, QWidget *trailing,
                       QWidget *parent)
{
    // The deposit screens' bar, with the trailing widget at its end.
    QWidget *bar = titleAppBar(title, std::move(onBack), parent);
    // The trailing widget is always reparented to the bar, but it joins the row only when the
    // bar's layout is a QHBoxLayout.
    if (trailing) {
        trailing->setParent(bar);
        if (auto *row = qobject_cast<QHBoxLayout *>(bar->layout()))
            row->addWidget(trailing);
    }
    return bar;
}

QWidget *loyaltyHeading(const QString &title, const QString &subtitle, QWidget *parent,
                        QWidget *trailing)
{
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style.rowGap);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(style.headingGap);
    QLabel *heading = themedLabel(title, style.heading, &AppThemeColors::textPrimary, box);
    heading->setWordWrap(true);
    texts->addWidget(heading);
    // An empty subtitle adds no line.
    if (!subtitle.isEmpty())
        texts->addWidget(mutedText(subtitle, box));
    row->addLayout(texts, 1);
    // The trailing widget is aligned to the top, so it stays beside the first line of a heading
    // that wraps.
    if (trailing) {
        trailing->setParent(box);
        row->addWidget(trailing, 0, Qt::AlignTop);
    }
    return box;
}

QWidget *infoBox(const QString &text, QWidget *parent)
{
    return new InfoBox(text, parent);
}

QLabel *mutedText(const QString &text, QWidget *parent)
{
    QLabel *label =
        themedLabel(text, st::loyaltyEditor.subtitle, &AppThemeColors::textSecondary, parent);
    label->setWordWrap(true);
    return label;
}

LoyaltyStepper::LoyaltyStepper(std::function<void(int)> onStep, QWidget *parent)
    : QWidget(parent)
    , m_onStep(std::move(onStep))
    , m_minus(stepButton(QStringLiteral("−"), loyalty::decreaseTooltip(), this))
    , m_value(themedLabel(QString(), st::loyaltyEditor.stepperValue, &AppThemeColors::textPrimary,
                          this))
    , m_plus(stepButton(QStringLiteral("+"), loyalty::increaseTooltip(), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_value->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the buttons from shifting as the value text changes length.
    m_value->setMinimumWidth(st::loyaltyEditor.stepperValueWidth);
    row->addWidget(m_minus);
    row->addWidget(m_value);
    row->addWidget(m_plus);
    // A press only reports −1 or +1; the shown value changes only when the owner calls setState.
    connect(m_minus, &QPushButton::clicked, this, [this] { m_onStep(-1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { m_onStep(1); });
}

// The owner passes the bounds as flags; for example, canDecrease false at the lower bound disables
// the minus button.
void LoyaltyStepper::setState(const QString &text, bool canDecrease, bool canIncrease)
{
    m_value->setText(text);
    m_minus->setEnabled(canDecrease);
    m_plus->setEnabled(canIncrease);
}

QString LoyaltyStepper::text() const
{
    return m_value->text();
}

// column must point to writable storage; it receives the card's layout so that the caller can fill
// it.
QWidget *loyaltyCard(QWidget *parent, QVBoxLayout **column)
{
    auto *card = new LoyaltyCard(parent);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(st::loyaltyEditor.cardPadding);
    (*column)->setSpacing(st::loyaltyEditor.rowGap);
    return card;
}

} // namespace brisq::app::loyalty
