#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace brisq::shared {
class MarketConfig;
class MarketProvider;
} // namespace brisq::shared

class QAbstractButton;

namespace brisq::app {

class DuruvavActionButton;
class MarketCard;

// Settles the market on a machine where none is confirmed. It proposes the market guessed
// from the machine's time zone, lets the user switch to the other one and, on "Continuer
// avec …", stores the choice as the confirmed market (which also switches the interface
// language), then pops itself without a result. Leaving it otherwise stores nothing.
//
//   co_await navigation::open(this, selection); // const to::MarketSelection selection;
//
// It works on the holder installed in AppProviders; without one (the gallery) it shows the
// market of the language in force and confirming does nothing.
class MarketSelectionScreen : public QWidget {
    Q_OBJECT
public:
    explicit MarketSelectionScreen(QWidget *parent = nullptr);

    QString selectedMarketId() const { return m_selectedId; }
    bool isExpanded() const { return m_expanded; }
    // Leaves without choosing (shown when there is a page to go back to): over sign-up, the
    // way back to sign-in.
    QAbstractButton *backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildChoices();
    QWidget *buildFooter();
    void renderTexts();
    void renderChoices();
    void select(const QString &marketId);
    void expand();
    QCoro::Task<void> confirm(QString marketId);

    const shared::MarketConfig &detectedMarket() const;
    const shared::MarketConfig &selectedMarket() const;

    QPointer<shared::MarketProvider> m_market;
    QString m_selectedId;
    bool m_expanded = false;
    bool m_confirming = false;

    QLabel *m_title = nullptr;
    QLabel *m_detectedText = nullptr;
    QWidget *m_collapsed = nullptr;
    MarketCard *m_selectedCard = nullptr;
    QPushButton *m_changeButton = nullptr;
    QWidget *m_list = nullptr;
    QLabel *m_listHeading = nullptr;
    QList<MarketCard *> m_listCards;
    QLabel *m_warningText = nullptr;
    DuruvavActionButton *m_confirmButton = nullptr;
    QAbstractButton *m_back = nullptr;
};

} // namespace brisq::app
