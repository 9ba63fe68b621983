#pragma once

// What the card's actions and sections share: how a failure reads, the snack bars, the market's
// currency sign and mobile-payment name, a section's frame, and a row of an icon and a text.
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "platform/ui/SnackBar.h"

#include <QString>

#include <exception>

class QHBoxLayout;
class QLabel;

namespace brisq::app {

// "Erreur : " / "Error: " and the failure's text; an appointment the backend would not change
// is said in words.
QString cardFailureText(const std::exception_ptr &failure);

void showCardSnack(const QWidget *anchor, const QString &text,
                   ui::SnackTone tone = ui::SnackTone::Neutral);
// The failure's snack bar; logged under the label unless it is empty (the service that
// failed logged it already).
void showCardFailure(const QWidget *anchor, const std::exception_ptr &failure,
                     const QString &logLabel = {});

// The market chooses the language, so the French texts go with Côte d'Ivoire.
QString mobilePaymentName(); // "Mobile Money" / "SINPE Móvil"

// A section of the card: its rule, then the box (taken over).
QWidget *cardSection(const QString &title, CardBox *box);
// An icon in a colour beside a wrapping text.
QHBoxLayout *iconLine(KitIcon icon, KitColor color, QLabel *text);

} // namespace brisq::app
