#pragma once

// The application-wide holder of the selected market: one instance made at start-up by
// load(), living as long as the application. It remembers the choice in the preferences
// ("market_id", "market_confirmed") and notifies listeners (theme, texts, screens) through
// changed().
//
//   MarketProvider *market = co_await MarketProvider::load(app);
//   QObject::connect(market, &MarketProvider::regionsWanted, ...);        // region loading
//   QObject::connect(market, &MarketProvider::accountMarketChanged, ...); // account metadata
//   co_await market->setMarket(QStringLiteral("ci"));
#include "shared_lib/config/MarketConfig.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace brisq::platform {
class Preferences;
}

namespace brisq::shared {

class MarketProvider : public QObject {
    Q_OBJECT
public:
    // Reads the stored market; on a first start stores the market guessed from the machine's
    // UTC offset and starts unconfirmed. Throws std::runtime_error when no preferences are
    // registered (the start-up sequence then offers a retry).
    static QCoro::Task<MarketProvider *> load(QObject *parent = nullptr);
    // "fr" or "es": the language of the stored market, else of the guessed one.
    static QCoro::Task<QString> persistedLanguageCode();

    // The market guessed from a UTC offset: whole hours truncated toward zero; -3 hours or
    // less (the Americas) gives "cr", anything else "ci".
    static QString detectMarketIdForOffset(int offsetSeconds);
    // The same, for the machine's current offset.
    static QString detectMarketId();

    const MarketConfig &currentMarket() const { return *m_current; }
    bool isConfirmed() const { return m_confirmed; }
    QString detectedMarketId() const { return m_detectedId; }
    const MarketConfig &detectedMarket() const;
    const QList<const MarketConfig *> &availableMarkets() const;

    // An unknown id or the current market's id does nothing. Otherwise: the market changes,
    // regionsWanted is raised, "market_id" is written, changed() is raised, then
    // accountMarketChanged.
    QCoro::Task<void> setMarket(QString marketId);
    // Marks the choice confirmed, writes "market_id" and "market_confirmed", raises changed().
    QCoro::Task<void> confirmMarket();

Q_SIGNALS:
    void changed();
    // The regions of this market should be loaded (without being awaited).
    void regionsWanted(const QString &marketId);
    // The user switched market: the signed-in account's metadata should mirror it (without
    // being awaited).
    void accountMarketChanged(const QString &marketId);

private:
    MarketProvider(const MarketConfig &current, bool confirmed, QString detectedId,
                   QObject *parent);
    static platform::Preferences &preferences();

    const MarketConfig *m_current;
    bool m_confirmed;
    QString m_detectedId;
};

} // namespace brisq::shared
