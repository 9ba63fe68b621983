#include "apps/pro/screens/market/MarketSelectionScreen.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/market/MarketTexts.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/market/MarketCard.h"
#include "apps/pro/screens/market/MarketGlyphs.h"
#include "apps/pro/theme/AppStyleSheet.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/theme/AppFonts.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

QLabel *wrappedLabel(const QString &objectName, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

// The 80-pixel disc with the location pin and its 22-pixel confirmation badge.
class LocationDisc : public QWidget {
public:
    explicit LocationDisc(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(st::market.discBox, st::market.discBox);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::MarketStyle &s = st::market;
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double inset = (s.discBox - s.disc) / 2;
        const QRectF disc(inset, inset, s.disc, s.disc);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accentWash);
        p.drawEllipse(disc);
        const QPointF halfPin(s.pin / 2, s.pin / 2);
        paintLocationPin(p, QRectF(disc.center() - halfPin, QSizeF(s.pin, s.pin)), c.accent);
        const QRectF badge(disc.right() - s.badge, disc.bottom() - s.badge, s.badge, s.badge);
        p.setBrush(c.background);
        const double halo = s.badgeHalo;
        p.drawEllipse(badge.adjusted(-halo, -halo, halo, halo));
        paintCheckBadge(p, badge, c.accent, c.onAccent);
    }
};

// The notice that the choice is final: corners 8, a border at 25 % opacity, a 15-pixel icon.
class WarningBox : public QWidget {
public:
    WarningBox(QLabel *text, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("marketWarning"));
        const st::MarketStyle &s = st::market;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(s.noticePaddingH + qRound(s.noticeIcon) + s.noticeIconGap,
                                s.noticePaddingV, s.noticePaddingH, s.noticePaddingV);
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::MarketStyle &s = st::market;
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(c.warning, 0.25), 1));
        p.setBrush(c.warningContainer);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.noticeRadius,
                          s.noticeRadius);
        paintKitIcon(p, KitIcon::Warning,
                     QRectF(s.noticePaddingH, s.noticeIconTop, s.noticeIcon, s.noticeIcon),
                     c.warning);
    }
};

// Stores the market, then confirms it while the holder lives.
QCoro::Task<void> storeAndConfirm(QPointer<shared::MarketProvider> market, QString marketId)
{
    co_await market->setMarket(marketId);
    if (market)
        co_await market->confirmMarket();
}

} // namespace

MarketSelectionScreen::MarketSelectionScreen(QWidget *parent)
    : QWidget(parent)
    , m_market(AppProviders::market())
{
    setObjectName(QStringLiteral("MarketSelectionScreen"));
    m_selectedId = detectedMarket().marketId.toString();

    auto *column = new QWidget;
    const st::MarketStyle &s = st::market;
    column->setMaximumWidth(s.columnWidth);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, s.columnPaddingV, 0, s.columnPaddingV);
    content->setSpacing(0);
    content->addStretch(1);
    content->addWidget(buildHeader());
    content->addSpacing(s.headerGap);
    content->addWidget(buildChoices());
    content->addSpacing(s.choicesGap);
    content->addWidget(buildFooter());
    content->addStretch(1);

    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(s.pagePaddingH, 0, s.pagePaddingH, 0);
    row->addStretch(1);
    row->addWidget(column, 100);
    row->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Over the page below it (sign-up), floating in the top left corner.
    m_back = new DuruvavIconButton(KitIcon::ArrowBack, common::backLabel(), this);
    m_back->setObjectName(QStringLiteral("marketBack"));
    m_back->resize(m_back->sizeHint());
    m_back->move(s.pagePaddingH, s.pagePaddingH);
    m_back->hide();
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (ui::Navigator *navigator = ui::Navigator::of(this); navigator && !m_confirming)
            navigator->pop();
    });

    renderChoices();
    AppLocalizationsX::onLanguageChanged(this, [this]() { renderTexts(); });
    setThemedTextColor(m_title, &AppThemeColors::textPrimary);
    setThemedTextColor(m_detectedText, &AppThemeColors::textSecondary);
    setThemedTextColor(m_listHeading, &AppThemeColors::textSecondary);
    setThemedTextColor(m_warningText, &AppThemeColors::textPrimary);
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        m_changeButton->setIcon([&c]() {
            const int size = st::market.changeIconSize;
            QPixmap pixmap(QSize(2 * size, 2 * size)); // sharp at twice the density
            pixmap.setDevicePixelRatio(2);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            paintSwapArrows(p, QRectF(0, 0, size, size), c.skyText);
            return QIcon(pixmap);
        }());
        update();
    });
}

QWidget *MarketSelectionScreen::buildHeader()
{
    auto *header = new QWidget;
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new LocationDisc(header), 0, Qt::AlignHCenter);
    layout->addSpacing(st::market.discGap);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("marketTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(st::font::dialogTitle.font());
    layout->addWidget(m_title);
    layout->addSpacing(st::market.titleGap);
    m_detectedText =
        wrappedLabel(QStringLiteral("marketDetectedText"), st::font::lead.font(), header);
    m_detectedText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_detectedText);
    return header;
}

QWidget *MarketSelectionScreen::buildChoices()
{
    auto *choices = new QWidget;
    auto *layout = new QVBoxLayout(choices);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_collapsed = new QWidget(choices);
    auto *collapsed = new QVBoxLayout(m_collapsed);
    collapsed->setContentsMargins(0, 0, 0, 0);
    collapsed->setSpacing(st::market.collapsedSpacing);
    m_selectedCard = new MarketCard(selectedMarket(), true, false, m_collapsed);
    m_selectedCard->setObjectName(QStringLiteral("marketSelectedCard"));
    collapsed->addWidget(m_selectedCard);
    m_changeButton = new QPushButton(m_collapsed);
    m_changeButton->setObjectName(QStringLiteral("marketChangeButton"));
    setButtonVariant(m_changeButton, ButtonVariant::Text);
    m_changeButton->setCursor(Qt::PointingHandCursor);
    m_changeButton->setIconSize(QSize(st::market.changeIconSize, st::market.changeIconSize));
    m_changeButton->setFont(st::font::bodyStrong.font());
    connect(m_changeButton, &QPushButton::clicked, this, [this]() { expand(); });
    collapsed->addWidget(m_changeButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_collapsed);

    m_list = new QWidget(choices);
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(st::market.listSpacing);
    m_listHeading = new QLabel(m_list);
    m_listHeading->setObjectName(QStringLiteral("marketListHeading"));
    m_listHeading->setFont(st::font::listHeading.font());
    list->addWidget(m_listHeading);
    list->addSpacing(st::market.headingGap);
    for (const shared::MarketConfig *market : shared::availableMarkets()) {
        auto *card = new MarketCard(*market, false, true, m_list);
        card->setObjectName(QStringLiteral("marketCard_") + market->marketId.toString());
        const QString id = market->marketId.toString();
        connect(card, &MarketCard::clicked, this, [this, id]() { select(id); });
        list->addWidget(card);
        m_listCards.append(card);
    }
    m_list->setVisible(false);
    layout->addWidget(m_list);
    return choices;
}

QWidget *MarketSelectionScreen::buildFooter()
{
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(st::market.footerSpacing);
    m_warningText =
        wrappedLabel(QStringLiteral("marketWarningText"), st::font::bodySmall.font(), footer);
    layout->addWidget(new WarningBox(m_warningText, footer));
    m_confirmButton = new DuruvavActionButton({}, QString(), footer);
    m_confirmButton->setObjectName(QStringLiteral("marketConfirmButton"));
    m_confirmButton->setFullWidth(true);
    m_confirmButton->setFixedHeight(st::market.confirmHeight);
    connect(m_confirmButton, &DuruvavActionButton::clicked, this,
            [this]() { [[maybe_unused]] auto confirming = confirm(m_selectedId); });
    layout->addWidget(m_confirmButton);
    return footer;
}

void MarketSelectionScreen::renderTexts()
{
    m_title->setText(markettext::marketDetectedTitle());
    m_detectedText->setText(paragraphHtml(markettext::locationMatchesPrefix() +
                                              unbreakable(detectedMarket().countryName.toString()) +
                                              QStringLiteral("."),
                                          m_detectedText->font(), 1.55));
    m_changeButton->setText(markettext::changeMarketLabel());
    m_listHeading->setText(kit::labelText(markettext::selectMarketHeading()));
    m_warningText->setText(
        paragraphHtml(markettext::choiceIsFinalText(), m_warningText->font(), 1.4));
    const QString label =
        markettext::continueWithPrefix() + selectedMarket().countryName.toString();
    m_confirmButton->setText(label);
    m_confirmButton->setAccessibleName(label);
    m_confirmButton->update();
}

void MarketSelectionScreen::renderChoices()
{
    m_collapsed->setVisible(!m_expanded);
    m_list->setVisible(m_expanded);
    m_selectedCard->setMarket(selectedMarket());
    for (MarketCard *card : std::as_const(m_listCards))
        card->setSelected(card->market().marketId == m_selectedId);
}

void MarketSelectionScreen::select(const QString &marketId)
{
    if (!shared::marketById(marketId) || marketId == m_selectedId)
        return;
    m_selectedId = marketId;
    renderChoices();
    renderTexts();
}

void MarketSelectionScreen::expand()
{
    m_expanded = true;
    renderChoices();
}

QCoro::Task<void> MarketSelectionScreen::confirm(QString marketId)
{
    // One confirmation at a time: a second press must not pop a second page.
    if (m_confirming)
        co_return;
    const QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
    const QPointer<shared::MarketProvider> market = m_market;
    if (!market) {
        logError(QStringLiteral("MarketSelection.confirm"),
                 QStringLiteral("no market holder is installed"));
        co_return;
    }
    m_confirming = true;
    m_confirmButton->setEnabled(false);
    const QPointer self(this);
    const backend::Outcome<void> settled =
        co_await backend::outcomeOf(storeAndConfirm(market, marketId));
    if (!settled.ok())
        logError(QStringLiteral("MarketSelection.confirm"), settled.error());
    if (!self)
        co_return;
    if (!settled.ok()) {
        // Nothing is settled: the user stays here and may try again. The failure's own text
        // went to the log.
        m_confirming = false;
        m_confirmButton->setEnabled(true);
        ui::Presenter(this).showSnackBar(markettext::choiceNotSavedText(), ui::SnackTone::Danger);
        co_return;
    }
    if (navigator && navigator->currentPage() == this)
        navigator->pop();
}

const shared::MarketConfig &MarketSelectionScreen::detectedMarket() const
{
    if (m_market)
        return m_market->detectedMarket();
    const bool french = AppLanguage::instance()->locale().language() == QLocale::French;
    return french ? shared::CoteDIvoireMarket : shared::CostaRicaMarket;
}

const shared::MarketConfig &MarketSelectionScreen::selectedMarket() const
{
    const shared::MarketConfig *market = shared::marketById(m_selectedId);
    return market ? *market : detectedMarket();
}

void MarketSelectionScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const ui::Navigator *navigator = ui::Navigator::of(this);
    m_back->setVisible(navigator && navigator->depth() > 1);
    m_back->raise();
}

void MarketSelectionScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
