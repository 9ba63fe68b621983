#pragma once

// Pieces the loyalty screens are built from: their app bar, a compact stepper, section
// headings, information boxes and the language the stored texts take.
#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brisq::app::loyalty {

// The interface language as the loyalty rules name it.
shared::LoyaltyLanguage currentLoyaltyLanguage();

// A bar 60 high: "Retour" (which calls onBack), the title, and an optional trailing widget.
QWidget *loyaltyAppBar(const QString &title, std::function<void()> onBack, QWidget *trailing,
                       QWidget *parent);

// A heading in the settings list, with an optional subtitle under it.
QWidget *loyaltyHeading(const QString &title, const QString &subtitle, QWidget *parent,
                        QWidget *trailing = nullptr);

// A tinted box with an information icon and a wrapped text.
QWidget *infoBox(const QString &text, QWidget *parent);

// A wrapped secondary text.
QLabel *mutedText(const QString &text, QWidget *parent);

// "−", the value as given, "+": a press reports −1 or +1; the owner applies the step and sets
// the state back. The buttons are named "Diminuer" / "Disminuir" and "Augmenter" / "Aumentar".
class LoyaltyStepper : public QWidget {
    Q_OBJECT
public:
    LoyaltyStepper(std::function<void(int)> onStep, QWidget *parent = nullptr);

    void setState(const QString &text, bool canDecrease, bool canIncrease);
    QString text() const;
    QPushButton *decreaseButton() const { return m_minus; }
    QPushButton *increaseButton() const { return m_plus; }

private:
    std::function<void(int)> m_onStep;
    QPushButton *m_minus;
    QLabel *m_value;
    QPushButton *m_plus;
};

// A rounded card holding a column with the card padding; the column is given back.
QWidget *loyaltyCard(QWidget *parent, QVBoxLayout **column);

} // namespace brisq::app::loyalty
