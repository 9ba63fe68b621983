#pragma once

// The words a person reads for a failed call, in the language in force. A refusal is worded
// by its kind; any other failure only by whether the network failed. The failure's own text
// (a backend message, an exception's name) is for logError, never for the screen.
//
//   logError(QStringLiteral("Card.cancel"), done.error());
//   showSnack(pickText("Erreur : ", "Error: ") + failureReason(done.error()));
#include "shared_lib/services/Refusal.h"

#include <QString>

#include <exception>

namespace brisq::app {

// The refusal as the reason part of a message ("Erreur : <reason>"): lower-case first
// letter, full stop at the end.
QString refusalReason(shared::Refusal refusal);

// The reason of any failure: its refusal's words, else the network's or an unexpected
// failure's, in the same form as refusalReason.
QString failureReason(const std::exception_ptr &failure);

// The failure as one line: "Erreur : " / "Error: " and its reason.
QString errorLine(const std::exception_ptr &failure);

// A reason shown as a sentence of its own: the same words, the first letter a capital.
QString asSentence(const QString &reason);

} // namespace brisq::app
