#include "apps/pro/widgets/common/TitleAppBar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/OneLineText.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app {

namespace {

class TitleAppBarWidget : public QWidget {
public:
    TitleAppBarWidget(const QString &title, std::function<void()> onBack, QWidget *parent)
        : QWidget(parent)
    {
        const st::DepositScreensStyle &style = st::deposits;
        setObjectName(QStringLiteral("titleAppBar"));
        setFixedHeight(style.appBarHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(style.appBarPadding);
        row->setSpacing(style.appBarSpacing);
        if (onBack) {
            const QString back = common::backLabel();
            auto *button = new DuruvavIconButton(KitIcon::ArrowBack, back, this);
            button->setObjectName(QStringLiteral("titleAppBarBack"));
            connect(button, &QAbstractButton::clicked, this, std::move(onBack));
            row->addWidget(button);
        }
        auto *label = oneLineText(title, style.title, &AppThemeColors::textPrimary, this);
        label->setObjectName(QStringLiteral("titleAppBarTitle"));
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.fillRect(rect(), c.surface);
        p.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
    }
};

} // namespace

QWidget *titleAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
{
    return new TitleAppBarWidget(title, std::move(onBack), parent);
}

} // namespace brisq::app
