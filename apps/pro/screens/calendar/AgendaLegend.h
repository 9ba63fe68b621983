#pragma once

#include "apps/pro/screens/calendar/CalendarController.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brisq::app {

// What the legend lists: the providers in their tones, which one filters the agenda, and
// whether the whole salon may be chosen.
struct LegendState {
    QList<ProviderChoice> providers; // the provider filter's entries
    ProviderFilter selected;
    bool offersAll = false; // someone who sees the whole salon, with at least two providers
    bool operator==(const LegendState &) const = default;
};

// The side panel of the desktop agenda when no appointment is selected: "Prestataires", one
// row per provider in the colour of its tone (tapping one filters the agenda), the neutral
// "Indisponible" row, and the hint to select an appointment.
class AgendaLegend : public QWidget {
    Q_OBJECT
public:
    AgendaLegend(std::function<void(ProviderFilter)> onChoose, QWidget *parent = nullptr);

    void render(const LegendState &state);

private:
    void rebuild();

    std::function<void(ProviderFilter)> m_onChoose;
    LegendState m_state;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_column;
};

} // namespace brisq::app
