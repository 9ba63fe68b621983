/*
 * Shows one filter as a faint icon followed by a sideways-scrolling strip of pill chips with no
 * visible scroll bar. render rebuilds the chips only when the choices' values or labels changed,
 * inserting each one before the strip's trailing stretch so the chips stay left-aligned and in
 * order. It then marks as selected the chip whose value matches. m_chips and m_choices stay
 * index-aligned, which the selection loop relies on.
 */
#include "apps/pro/screens/calendar/AgendaFilterRow.h"

#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace brisq::app {

namespace {

const st::AgendaStyle &s = st::agenda;

// The row's icon: the muted colour at half opacity.
QColor faintIcon(const AppThemeColors &c)
{
    return kit::withAlpha(c.textSecondary, 0.5);
}

// The chips' sideways scroll: as low as its chips, since it shows no scroll bar.
class ChipScroll : public QScrollArea {
public:
    explicit ChipScroll(QWidget *parent)
        : QScrollArea(parent)
    {
    }
    // Width 0 lets the row shrink freely; the height is the strip's minimum, so the area is no
    // taller than its chips.
    QSize minimumSizeHint() const override
    {
        return {0, widget() ? widget()->minimumSizeHint().height() : 0};
    }
};

// The four-iterator std::equal also compares lengths; only value and label count, so changes to
// other fields don't rebuild the chips.
bool sameChoices(const QList<DuruvavChoice> &a, const QList<DuruvavChoice> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const DuruvavChoice &x, const DuruvavChoice &y) {
                          return x.value == y.value && x.label == y.label;
                      });
}

} // namespace

AgendaFilterRow::AgendaFilterRow(Glyph icon, std::function<void(QString)> onChoose, QWidget *parent)
    : QWidget(parent)
    , m_onChoose(std::move(onChoose))
{
    setFixedHeight(s.filterRowHeight);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(s.filterPadding);
    line->setSpacing(s.filterGap);
    line->addWidget(new DuruvavGlyph(std::move(icon), s.filterIcon, faintIcon, this));
    auto *scroll = new ChipScroll(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(s.filterGap);
    m_row->addStretch(1);
    scroll->setWidget(m_strip);
    line->addWidget(scroll, 1);
}

void AgendaFilterRow::render(const QList<DuruvavChoice> &choices, const QString &selected)
{
    if (!sameChoices(choices, m_choices)) {
        // Deleting a chip also removes it from the strip's layout, leaving only the stretch.
        qDeleteAll(m_chips);
        m_chips.clear();
        m_choices = choices;
        for (const DuruvavChoice &choice : choices) {
            auto *chip = new DuruvavPill(choice.label, false, st::pill.font.size, m_strip);
            chip->setObjectName(QStringLiteral("agendaChip"));
            connect(chip, &QAbstractButton::clicked, this,
                    [this, value = choice.value] { m_onChoose(value); });
            m_row->insertWidget(m_row->count() - 1, chip);
            m_chips.append(chip);
        }
    }
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(m_choices[i].value == selected);
}

} // namespace brisq::app
