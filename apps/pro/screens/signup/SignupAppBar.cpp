/*
 * A fixed-height row holding a back icon button and a title label that takes the remaining width.
 * The back button's tooltip and accessible name and the title text are set through the language
 * callback. The title colour is set through the theme callback. Painting fills the bar with the
 * surface colour and draws a one-pixel divider along the bottom.
 */
#include "apps/pro/screens/signup/SignupAppBar.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/signup/SignupTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brisq::app {

SignupAppBar::SignupAppBar(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(st::signup.appBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(st::signup.appBarPadding);
    row->setSpacing(st::signup.appBarSpacing);
    m_back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), this);
    m_back->setObjectName(QStringLiteral("signupBack"));
    // onBack is moved into the lambda, and the null check means an empty function makes the back
    // button do nothing.
    connect(m_back, &DuruvavIconButton::clicked, this, [onBack = std::move(onBack)]() {
        if (onBack)
            onBack();
    });
    row->addWidget(m_back);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("signupTitle"));
    m_title->setFont(st::font::appBarTitle.font());
    // Stretch factor 1 gives the title all the width the back button does not use.
    row->addWidget(m_title, 1);

    // The back button has no text, so its tooltip and accessible name carry its meaning. All three
    // texts are refreshed on every language change.
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        const QString back = common::backLabel();
        m_back->setToolTip(back);
        m_back->setAccessibleName(back);
        m_title->setText(signuptext::signupTitle());
    });
    // The title colour goes through a style sheet, so it changes with the theme without a custom
    // paint.
    kit::onThemeChanged(this, [this]() {
        m_title->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppThemeColors::of(this).textPrimary.name()));
    });
}

void SignupAppBar::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.fillRect(rect(), c.surface);
    // A one-pixel strip along the bottom row, drawn over the surface fill.
    p.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
}

} // namespace brisq::app
