#pragma once

// The texts the appointment chat shows, in the language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/widgets/chat/ChatStrings.h"

#include <QStringList>

#include <span>

namespace brisq::app {

shared::ChatStrings buildChatStrings();
// The four ready-made replies offered above the chat's field.
QStringList chatQuickReplies();

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> cardChatCatalogueTexts();

} // namespace brisq::app
