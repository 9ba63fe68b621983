/*
 * Draws the agenda's provider legend as a column of rows and rebuilds the whole set of rows when
 * the state it shows changes or the language changes. render() stores the new state and calls
 * rebuild() only when the state differs or no rows exist yet. rebuild() puts a fresh container at
 * the top of the outer layout, above the stretch added in the constructor. Each row is a LegendRow
 * that paints a swatch, an elided label and, when selected, a check. Rows with a filter are
 * checkable and pass that filter to the onChoose callback; the unavailable row never does.
 */
#include "apps/pro/screens/calendar/AgendaLegend.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"

#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// Every size, gap and font below is read from this agenda style.
const st::AgendaStyle &s = st::agenda;

// One row: the swatch, the label, a check when selected.
class LegendRow : public KitButton {
public:
    // The swatch is a function that is called on each paint, so the colour is taken from the theme
    // at paint time. A row that is not tappable is not checkable, takes no focus and shows the
    // arrow cursor.
    LegendRow(const QString &label, std::function<QColor()> swatch, bool selected, bool tappable,
              QWidget *parent)
        : KitButton(parent)
        , m_label(label)
        , m_swatch(std::move(swatch))
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("agendaLegendRow"));
        // The widget font always has the selected weight, so sizeHint measures the label in that
        // weight whether or not the row is selected. paintEvent chooses the real weight itself.
        setFont(s.legendRow.withWeight(s.legendSelectedWeight).font());
        setAccessibleName(label);
        setCheckable(tappable);
        setChecked(selected);
        if (!tappable) {
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
        }
    }

    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // Width is the swatch, the gap, the label's advance and the check's width. With swatch 12,
        // gap 8, a label of 60 and a check of 16, the width is 96. Height is the taller of the
        // text line and the check.
        return {s.swatch + s.swatchGap + fm.horizontalAdvance(m_label) + s.legendCheck,
                std::max(fm.height(), s.legendCheck)};
    }
    // A minimum width of four swatches lets the layout shrink the row; the label is then elided
    // when painted.
    QSize minimumSizeHint() const override { return {s.swatch * 4, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The swatch sits at the left edge and is centred vertically.
        const QRectF swatch(0, (height() - s.swatch) / 2.0, s.swatch, s.swatch);
        p.setPen(Qt::NoPen);
        p.setBrush(m_swatch());
        p.drawRoundedRect(swatch, s.swatchRadius, s.swatchRadius);
        const QFont font =
            s.legendRow.withWeight(m_selected ? s.legendSelectedWeight : s.legendRow.weight).font();
        p.setFont(font);
        p.setPen(m_selected ? c.textPrimary : c.textSecondary);
        const double left = s.swatch + s.swatchGap;
        // The text room is the width after the swatch, less the check and a gap when the row is
        // selected. With width 200, left 20, check 16 and gap 8, the room is 156 when selected and
        // 180 otherwise. The label is elided on the right to fit that room.
        const double room = width() - left - (m_selected ? s.legendCheck + s.swatchGap : 0);
        p.drawText(QRectF(left, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, room));
        if (m_selected) {
            // The check is right-aligned, centred vertically and drawn in the theme's accent
            // colour.
            paintKitIcon(p, KitIcon::Check,
                         QRectF(width() - s.legendCheck, (height() - s.legendCheck) / 2.0,
                                s.legendCheck, s.legendCheck),
                         c.accent);
        }
    }

private:
    QString m_label;
    std::function<QColor()> m_swatch;
    bool m_selected;
};

} // namespace

// The outer column ends with a stretch, and rebuild() inserts the rows at index 0 so they stay at
// the top. A language change rebuilds the rows so every label is read again in the new language.
AgendaLegend::AgendaLegend(std::function<void(ProviderFilter)> onChoose, QWidget *parent)
    : QWidget(parent)
    , m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("agendaLegend"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(s.legendPadding);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    AppLocalizationsX::onLanguageChanged(this, [this] { rebuild(); });
}

void AgendaLegend::render(const LegendState &state)
{
    // The first call always builds, even when the state equals the default state, because no rows
    // exist yet.
    if (state == m_state && m_rows)
        return;
    m_state = state;
    rebuild();
}

void AgendaLegend::rebuild()
{
    if (m_rows) {
        // The row being clicked may be among them: they go once its click has returned.
        m_column->removeWidget(m_rows);
        // The old container is hidden at once so it does not stay on screen next to the new one
        // until its deferred deletion.
        m_rows->hide();
        m_rows->deleteLater();
    }
    m_rows = new QWidget(this);
    auto *column = new QVBoxLayout(m_rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionRule(agendatext::providersHeading(), nullptr, m_rows));
    column->addSpacing(s.legendHeadingGap);

    // Each row is a child of the current container and is followed by a row gap. Only rows given a
    // filter get a click connection.
    const auto addRow = [this, column](const QString &label, std::function<QColor()> swatch,
                                       bool selected, std::optional<ProviderFilter> choose) {
        auto *row = new LegendRow(label, std::move(swatch), selected, choose.has_value(), m_rows);
        if (choose) {
            connect(row, &QAbstractButton::clicked, this,
                    [this, filter = *choose] { m_onChoose(filter); });
        }
        column->addWidget(row);
        column->addSpacing(s.legendRowGap);
    };
    // The "all" row appears only when offersAll is set. Its swatch uses the theme's border colour,
    // and it is selected when the current filter's kind is All.
    if (m_state.offersAll) {
        addRow(
            common::allLabel(), [] { return AppThemeColors::of().border; },
            m_state.selected.kind == ProviderFilter::Kind::All, ProviderFilter{});
    }
    int staff = 0;
    for (const ProviderChoice &choice : std::as_const(m_state.providers)) {
        // All entries in the list are skipped because the "all" row is governed by offersAll
        // alone.
        if (choice.filter.kind == ProviderFilter::Kind::All)
            continue;
        const bool me = choice.filter.kind == ProviderFilter::Kind::Me;
        // "Me" takes tone 0, and every other entry takes the next number from 1 in list order. For
        // example, Me, staff A and staff B get tones 0, 1 and 2.
        const int index = me ? 0 : ++staff;
        const QString label =
            me ? common::meLabel()
               : (choice.fullName.isEmpty() ? common::employeeLabel() : choice.fullName);
        addRow(label, [index] { return DuruvavEventTone::provider(index).accent; },
               m_state.selected == choice.filter, choice.filter);
    }
    // The unavailable row always comes last, is never selected and cannot be tapped.
    addRow(
        agendatext::unavailableLabel(), [] { return DuruvavEventTone::neutral().accent; }, false,
        std::nullopt);
    // The last row already added a row gap, so only the difference is added here. With a row gap
    // of 4 and a hint gap of 16, 12 is added and the total is 16.
    column->addSpacing(s.legendHintGap - s.legendRowGap);
    column->addWidget(cardText(agendatext::selectAppointmentHint(), s.hint,
                               &AppThemeColors::textSecondary, m_rows, s.hintLineHeight));
    // Inserting at index 0 puts the rows above the constructor's stretch.
    m_column->insertWidget(0, m_rows);
}

} // namespace brisq::app
