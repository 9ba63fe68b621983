#pragma once

// The texts the appointment chat shows, in the language in force.
#include "shared_lib/widgets/chat/ChatStrings.h"

#include <QStringList>

namespace brisq::app {

shared::ChatStrings buildChatStrings();
// The four ready-made replies offered above the chat's field.
QStringList chatQuickReplies();

} // namespace brisq::app
