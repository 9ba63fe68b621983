#pragma once

#include <QWidget>

namespace brisq::app {

// Settles the market on a machine where none is confirmed; pops itself after confirming.
class MarketSelectionScreen : public QWidget {
    Q_OBJECT
public:
    explicit MarketSelectionScreen(QWidget *parent = nullptr);
};

} // namespace brisq::app
