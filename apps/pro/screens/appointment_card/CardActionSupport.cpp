/*
 * Small helpers shared by the card's actions and sections. They turn a failure into a line of
 * text, show snack bars anchored on a widget, and build a titled section and an icon-and-text row
 * using the card-action style's spacing.
 */
#include "apps/pro/screens/appointment_card/CardActionSupport.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;

} // namespace

QString cardFailureText(const std::exception_ptr &failure)
{
    return errorLine(failure);
}

void showCardSnack(const QWidget *anchor, const QString &text, ui::SnackTone tone)
{
    ui::Presenter(anchor).showSnackBar(text, tone);
}

void showCardFailure(const QWidget *anchor, const std::exception_ptr &failure,
                     const QString &logLabel)
{
    // With an empty label the failure is still shown but not logged here.
    if (!logLabel.isEmpty())
        logError(logLabel, failure);
    showCardSnack(anchor, cardFailureText(failure), ui::SnackTone::Danger);
}

QString mobilePaymentName()
{
    return cardtext::mobileMoneyLabel();
}

QWidget *cardSection(const QString &title, CardBox *box)
{
    // The section is created without a parent; the layout that receives it takes it over, and the
    // box becomes the section's child.
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(actionStyle.ruleGap);
    column->addWidget(new SectionRule(title));
    column->addWidget(box);
    return section;
}

QHBoxLayout *iconLine(KitIcon icon, KitColor color, QLabel *text)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(actionStyle.lineIconGap);
    // The icon is aligned to the top so it stays beside the first line when the text wraps; the
    // text takes all remaining width with stretch 1.
    line->addWidget(iconMark(icon, color, actionStyle.lineIcon), 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return line;
}

} // namespace brisq::app
