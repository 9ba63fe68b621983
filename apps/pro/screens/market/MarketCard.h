#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QString>
#include <QStringView>

namespace brisq::shared {
class MarketConfig;
}

namespace brisq::app {

// The flag of a country from its two-letter code: each letter A–Z (either case) becomes the
// regional indicator symbol U+1F1E6 + (letter − 'A'); other characters are left out.
//   flagEmoji(u"CI") == "🇨🇮"
QString flagEmoji(QStringView countryCode);

// The two-letter country code of a market ("CI", "CR").
QString countryCodeOf(const shared::MarketConfig &market);

// One market as a card: its flag, its name and "currency · payment method"; a selected card
// has a 1.5 accent border and a check mark. A card without a tap action is shown, not pressed
// (it takes no focus and no clicks).
class MarketCard : public KitButton {
    Q_OBJECT
public:
    MarketCard(const shared::MarketConfig &market, bool selected, bool tappable,
               QWidget *parent = nullptr);

    const shared::MarketConfig &market() const { return *m_market; }
    void setMarket(const shared::MarketConfig &market);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {240, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyName();

    const shared::MarketConfig *m_market;
    bool m_selected;
};

} // namespace brisq::app
