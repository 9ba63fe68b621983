#pragma once

// Where a feature the agenda opens but does not own plugs in, once at start-up: the sharing
// of a day's free slots as images.
//
//   agendaHooks().shareAvailability = [](QWidget *anchor, QDate day) { ... };
//
// A hook left unset is not offered: no share button.
#include <QDate>

#include <functional>
#include <optional>

class QWidget;

namespace brisq::app {

struct AgendaHooks {
    // Shares the free slots of the day, over the anchor's window.
    std::function<void(QWidget *anchor, QDate day)> shareAvailability;
};

// The process's hooks, empty until the features that fill them are linked in.
AgendaHooks &agendaHooks();

} // namespace brisq::app
