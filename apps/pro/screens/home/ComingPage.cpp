/*
 * Shows a placeholder page with a title and a "coming soon" line, both centred as one block on the
 * surface colour. The title comes from the caller's function and is asked for again on each paint.
 * The second line is the French or Spanish text that pickText chooses. A language change refreshes
 * the accessible name and repaints, so both texts follow the current language.
 */
#include "apps/pro/screens/home/ComingPage.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QPainter>

namespace brisq::app {

ComingPage::ComingPage(std::function<QString()> title, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    setObjectName(QStringLiteral("comingPage"));
    // On each language change the accessible name is rebuilt as "title · coming text" and the page
    // repaints, because nothing else asks the title function again.
    AppLocalizationsX::onLanguageChanged(this, [this] {
        setAccessibleName(m_title() + QStringLiteral(" · ") + comingText());
        update();
    });
}

QString ComingPage::comingText()
{
    return pickText(QStringLiteral("Bientôt disponible"), QStringLiteral("Próximamente"));
}

QSize ComingPage::sizeHint() const
{
    return {480, 240};
}

void ComingPage::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter p(this);
    p.fillRect(rect(), colors.surface);
    const QFont titleFont = st::font::sectionTitle.font();
    const QFont textFont = st::font::bodyMedium.font();
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double textHeight = QFontMetricsF(textFont).height();
    // Centres title, gap and line as one block: a 240-pixel page with a 30-pixel title, an 8-pixel
    // gap and a 20-pixel line puts the title's top at (240 − 30 − 8 − 20) / 2 = 91.
    const double top = (height() - titleHeight - st::comingPageGap - textHeight) / 2;
    p.setFont(titleFont);
    p.setPen(colors.textPrimary);
    p.drawText(QRectF(0, top, width(), titleHeight), Qt::AlignCenter, m_title());
    p.setFont(textFont);
    p.setPen(colors.textSecondary);
    p.drawText(QRectF(0, top + titleHeight + st::comingPageGap, width(), textHeight),
               Qt::AlignCenter, comingText());
}

} // namespace brisq::app
