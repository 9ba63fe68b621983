/*
 * Builds small pieces the statistics screens share. These are labels whose text colour follows a
 * palette role through theme changes, a title bar whose back button pops the page's navigator, and
 * a one-pixel rule painted in a palette role.
 */
#include "apps/pro/screens/stats/StatsLabels.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app::statsui {

QLabel *label(const QString &text, const st::FontStyle &font, QColor AppThemeColors::*role,
              QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    // role points to a member of AppThemeColors. It is read from the label's current theme each
    // time the theme changes, so the colour is never fixed at creation.
    kit::onThemeChanged(label,
                        [label, role] { setLabelTextColor(label, AppThemeColors::of(label).*role); });
    return label;
}

QHBoxLayout *titleBar(QWidget *page, QLabel *title, QWidget *trailing)
{
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), page);
    back->setObjectName(QStringLiteral("statsDetailBack"));
    // The connection's context is page, so it ends with the page. When the page sits in no
    // navigator, the click does nothing.
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        if (ui::Navigator *navigator = ui::Navigator::of(page))
            navigator->pop();
    });
    title->setObjectName(QStringLiteral("statsDetailTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(st::statsDetail.barMargins);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    if (trailing) {
        trailing->setFixedWidth(back->sizeHint().width()); // the title stays centred
        bar->addWidget(trailing);
    } else {
        // Without a trailing widget, spacing of the back button's width balances the bar so the
        // title stays centred.
        bar->addSpacing(back->sizeHint().width());
    }
    AppLocalizationsX::onLanguageChanged(back, [back] {
        const QString label = pickText(QStringLiteral("Retour"), QStringLiteral("Atrás"));
        back->setToolTip(label);
        back->setAccessibleName(label);
    });
    return bar;
}

Rule::Rule(QColor AppThemeColors::*role, QWidget *parent)
    : QWidget(parent)
    , m_role(role)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Rule::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).*m_role);
}

} // namespace brisq::app::statsui
