#pragma once

// Where a feature the agenda opens but does not own plugs in, once at start-up: the sharing
// of a day's free slots as images.
//
//   agendaHooks().shareAvailability = [](QWidget *anchor, shared::AvailabilityShareContext c) {};
//
// A hook left unset is not offered: no share button.
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QDate>

#include <functional>
#include <optional>

class QWidget;

namespace brisq::app {

struct AgendaHooks {
    // Shares the free slots of the agenda's selected day, over the anchor's window: the day,
    // who the pro is, the salon's staff and the agenda's services come with it.
    std::function<void(QWidget *anchor, shared::AvailabilityShareContext context)>
        shareAvailability;
};

// The process's hooks, empty until the features that fill them are linked in.
AgendaHooks &agendaHooks();

} // namespace brisq::app
