/*
 * Builds pieces shared by the deposit screens: an app bar with an optional back button and a
 * title, and a one-line eliding label whose colour follows the theme. The bar class stays private,
 * so depositAppBar is the only way to create one.
 */
#include "apps/pro/screens/deposits/DepositParts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app::deposits {

namespace {

class DepositAppBar : public QWidget {
public:
    DepositAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
        : QWidget(parent)
    {
        const st::DepositScreensStyle &style = st::deposits;
        setObjectName(QStringLiteral("depositAppBar"));
        setFixedHeight(style.appBarHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(style.appBarPadding);
        row->setSpacing(style.appBarSpacing);
        // When onBack is empty there is no back button, and the title starts at the left margin.
        if (onBack) {
            const QString back = pickText(QStringLiteral("Retour"), QStringLiteral("Volver"));
            auto *button = new DuruvavIconButton(KitIcon::ArrowBack, back, this);
            button->setObjectName(QStringLiteral("depositBack"));
            // onBack is moved into the connection, which keeps it for as long as the connection
            // lasts.
            connect(button, &QAbstractButton::clicked, this, std::move(onBack));
            row->addWidget(button);
        }
        auto *label = oneLineText(title, style.title, &AppThemeColors::textPrimary, this);
        label->setObjectName(QStringLiteral("depositTitle"));
        // A stretch of 1 gives the title all the width left beside the button.
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.fillRect(rect(), c.surface);
        // A one-pixel divider along the bottom row, drawn over the surface fill.
        p.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
    }
};

} // namespace

QWidget *depositAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
{
    return new DepositAppBar(title, std::move(onBack), parent);
}

QLabel *oneLineText(const QString &text, const st::FontStyle &font, KitColor color,
                    QWidget *parent)
{
    auto *label = new ElidedLabel(parent);
    label->setFont(font.font());
    label->setText(text);
    // The colour is captured by value and resolved again in each theme callback, so the label
    // takes the new theme's colour.
    kit::onThemeChanged(label, [label, color] { setLabelTextColor(label, color.resolve()); });
    return label;
}

} // namespace brisq::app::deposits
