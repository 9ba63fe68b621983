#pragma once

#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace brisq::app {

class DuruvavPill;

// One filter of the compact agenda: its icon, then its choices as chips in a row that scrolls
// sideways; the selected chip is filled. A tap reports the chip's value.
class AgendaFilterRow : public QWidget {
    Q_OBJECT
public:
    AgendaFilterRow(Glyph icon, std::function<void(QString)> onChoose, QWidget *parent = nullptr);

    // Builds the chips again only when the choices changed; the selection follows either way.
    void render(const QList<DuruvavChoice> &choices, const QString &selected);
    QList<DuruvavPill *> chips() const { return m_chips; }

private:
    std::function<void(QString)> m_onChoose;
    QList<DuruvavChoice> m_choices;
    QList<DuruvavPill *> m_chips;
    QWidget *m_strip;
    QHBoxLayout *m_row;
};

} // namespace brisq::app
