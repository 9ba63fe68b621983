/*
 * Builds the urgent-prepayment page: a title bar, then a warning banner with the count, then one
 * UrgentPrepaymentCard per list entry, all in a scroll area aligned to the top centre. Every card
 * shares one PrepaymentActionsService, either the one passed in or the process's own. When a card
 * reports its decision, the screen hides and deletes that card, lowers m_waiting, refreshes the
 * banner text from it, and forwards the appointment id through its own decided signal.
 */
#include "apps/pro/screens/deposits/UrgentPrepaymentScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentCard.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/TitleAppBar.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/services/PrepaymentActionsService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::deposits {

namespace {

// The message over the cards, on the warning's wash.
class UrgentBanner : public QWidget {
public:
    // Takes the starting count. setCount later replaces only the text as cards go, so the banner
    // is built just once.
    UrgentBanner(int count, QWidget *parent)
        : QWidget(parent)
    {
        const st::DepositScreensStyle &style = st::deposits;
        setObjectName(QStringLiteral("urgentBanner"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(style.bannerPadding);
        row->setSpacing(style.bannerIconGap);
        row->addWidget(iconMark(KitIcon::WarningFilled, &AppThemeColors::warning, style.bannerIcon),
                       0, Qt::AlignTop);
        m_text = cardText(urgentBannerText(count), style.bannerText, &AppThemeColors::textPrimary,
                          this);
        m_text->setObjectName(QStringLiteral("urgentBannerText"));
        row->addWidget(m_text, 1);
    }

    void setCount(int count) { m_text->setText(urgentBannerText(count)); }

protected:
    // Draws the rounded warning wash with a half-opaque warning border. The rectangle is inset by
    // half a pixel so the one-pixel pen, centred on the path, stays inside the widget instead of
    // being clipped at its edge.
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(c.warning, 0.5), 1));
        p.setBrush(c.warningContainer);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), st::deposits.bannerRadius,
                          st::deposits.bannerRadius);
    }

private:
    QLabel *m_text;
};

} // namespace

UrgentPrepaymentScreen::UrgentPrepaymentScreen(const QVariantList &urgent,
                                               const shared::PrepaymentActionsService *actions,
                                               QWidget *parent)
    : QWidget(parent)
{
    const st::DepositScreensStyle &style = st::deposits;
    // A null actions falls back to the process-wide service. The cards keep a reference to
    // whichever one is chosen, so it must outlive them.
    const shared::PrepaymentActionsService &deciding =
        actions ? *actions : shared::PrepaymentActionsService::instance();
    setObjectName(QStringLiteral("urgentPrepaymentScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(titleAppBar(deposits::answerRequiredLabel(), {}, this));

    QScrollArea *scroll = sheetScrollArea(this);
    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    // The maximum width and the AlignHCenter alignment keep the column centred on wide windows.
    auto *holder = new QWidget;
    holder->setMaximumWidth(style.maxContentWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Starts at the list's size. For example, with three proofs the banner first reads the text
    // for three, and each decision lowers it by one.
    m_waiting = int(urgent.size());
    auto *bannerRow = new QVBoxLayout;
    bannerRow->setContentsMargins(style.bannerMargin);
    auto *banner = new UrgentBanner(m_waiting, holder);
    bannerRow->addWidget(banner);
    column->addLayout(bannerRow);
    auto *cards = new QVBoxLayout;
    cards->setContentsMargins(style.cardsPadding);
    cards->setSpacing(style.cardSpacing);
    for (const QVariant &appointment : urgent) {
        // toMap() gives an empty map for an entry that is not a map, so such an entry still gets a
        // card.
        auto *card = new UrgentPrepaymentCard(appointment.toMap(), deciding, holder);
        // A decided proof goes at once: pressed again it could only be told "already done".
        connect(card, &UrgentPrepaymentCard::decided, this,
                [this, card, banner](const QString &appointmentId) {
                    card->hide();
                    // hide() stops painting at once. Destruction waits for the event loop because
                    // this slot runs inside the card's own emission of decided.
                    card->deleteLater();
                    // Pre-decrement, so with three proofs the first decision shows the text for
                    // two.
                    banner->setCount(--m_waiting);
                    Q_EMIT decided(appointmentId);
                });
        cards->addWidget(card);
    }
    column->addLayout(cards);
    column->addStretch(1);
    scroll->setWidget(holder);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    outer->addWidget(scroll, 1);
}

} // namespace brisq::app::deposits
