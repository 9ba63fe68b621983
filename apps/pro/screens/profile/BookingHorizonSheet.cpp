/*
 * Implements a sheet for choosing how far ahead bookings may be made: either a last bookable day
 * or no limit. The choice is held in m_selection, where an empty value means no limit. The preset
 * buttons, the date picker and the no-limit button each change it and then call showSelection to
 * rewrite the label. save passes the choice to the saver, which defaults to the profile service.
 * Only on success does it finish the sheet's layer, with the date or with an invalid QDate for no
 * limit, and open turns that back into a Horizon, or into nullopt when the sheet was dismissed. On
 * failure the sheet stays open, shows a snack bar and emits saveFailed.
 */
#include "apps/pro/screens/profile/BookingHorizonSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/screens/profile/SheetHead.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/profile/BookingHorizon.h"
#include "shared_lib/profile/ProfileService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

const st::ProfileTabStyle &s = st::profileTab;

// The default saver: any failure of setBookingHorizon reaches save through this task and is caught
// there by outcomeOf.
QCoro::Task<void> writeHorizon(BookingHorizonSheet::Horizon horizon)
{
    co_await shared::ProfileService().setBookingHorizon(horizon);
}

// The tinted box that shows the selection.
class SelectionBox : public QWidget {
public:
    explicit SelectionBox(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    // Paints the calendar icon inside the left padding and centres it vertically; for example, a
    // height of 56 and an icon of 24 give y = 16.
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accentWash);
        p.drawRoundedRect(QRectF(rect()), s.boxRadius, s.boxRadius);
        paintKitIcon(p, KitIcon::Calendar,
                     QRectF(s.boxPadding.left(), (height() - s.boxIcon) / 2.0, s.boxIcon, s.boxIcon),
                     c.accent);
    }
};

} // namespace

// An empty saver is replaced by writeHorizon, so m_saver is never empty.
BookingHorizonSheet::BookingHorizonSheet(Horizon current, QDate today, Saver saver, QWidget *parent)
    : QWidget(parent)
    , m_selection(current)
    , m_today(today)
    , m_saver(saver ? std::move(saver) : Saver(&writeHorizon))
{
    setObjectName(QStringLiteral("bookingHorizonSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(s.sheetPadding);
    column->setSpacing(s.sheetGap);
    column->addLayout(sheetHead(bookingHorizonTitle(), st::font::sectionTitle,
                                profile::horizonExplanationText(), nullptr, this));

    auto *box = new SelectionBox(this);
    auto *boxRow = new QHBoxLayout(box);
    // The label's left margin skips the padding, the painted icon and the gap, so the text starts
    // to the right of the icon.
    boxRow->setContentsMargins(s.boxPadding.left() + s.boxIcon + s.boxGap, s.boxPadding.top(),
                               s.boxPadding.right(), s.boxPadding.bottom());
    m_selectionLabel =
        themedLabel(QString(), st::font::bodyStrong, &AppThemeColors::onAccentContainer, box);
    m_selectionLabel->setObjectName(QStringLiteral("horizonSelection"));
    m_selectionLabel->setWordWrap(true);
    boxRow->addWidget(m_selectionLabel);
    column->addWidget(box);

    auto *presets = new QHBoxLayout;
    presets->setSpacing(s.buttonGap);
    const struct {
        int months;
        const char *french;
        const char *spanish;
    } choices[] = {{1, "1 mois", "1 mes"}, {3, "3 mois", "3 meses"}, {6, "6 mois", "6 meses"}};
    for (const auto &choice : choices) {
        auto *preset = new DuruvavButton(st::ghostButton, Glyph(),
                                         pickText(QString::fromUtf8(choice.french),
                                                  QString::fromUtf8(choice.spanish)),
                                         this);
        // The month count becomes part of the object name, for example horizonPreset3.
        preset->setObjectName(QStringLiteral("horizonPreset%1").arg(choice.months));
        preset->setFullWidth(true);
        // Copied into an int so the lambda captures a plain value rather than the loop's struct.
        const int months = choice.months;
        connect(preset, &QAbstractButton::clicked, this, [this, months] { choosePreset(months); });
        presets->addWidget(preset, 1);
    }
    column->addLayout(presets);

    auto *others = new QHBoxLayout;
    others->setSpacing(s.buttonGap);
    auto *pick =
        new DuruvavButton(st::ghostButton, KitIcon::Calendar, profile::chooseDateLabel(), this);
    pick->setObjectName(QStringLiteral("horizonPickDate"));
    pick->setFullWidth(true);
    // The task is not awaited; pickDate protects itself with a QPointer while the picker is open.
    connect(pick, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = pickDate(); });
    auto *none = new DuruvavButton(st::ghostButton, KitIcon::Block, profile::noLimitLabel(), this);
    none->setObjectName(QStringLiteral("horizonNoLimit"));
    none->setFullWidth(true);
    connect(none, &QAbstractButton::clicked, this, &BookingHorizonSheet::chooseNoLimit);
    others->addWidget(pick, 1);
    others->addWidget(none, 1);
    column->addLayout(others);

    m_save = new DuruvavButton(st::actionButton, Glyph(), saveText(), this);
    m_save->setObjectName(QStringLiteral("horizonSave"));
    m_save->setFullWidth(true);
    m_save->setFixedHeight(s.saveHeight);
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    column->addWidget(m_save);
    // Fills the label with the starting selection.
    showSelection();
}

QCoro::Task<std::optional<BookingHorizonSheet::Horizon>>
BookingHorizonSheet::open(QWidget *context, Horizon current, Saver saver)
{
    // Today is read once, when the sheet opens; the presets and the picker's range both count from
    // that day.
    auto *sheet = new BookingHorizonSheet(current, salonToday(QStringLiteral("BookingHorizon")),
                                          std::move(saver));
    const QVariant result = co_await ui::Presenter(context).showSheet(sheet);
    if (!result.isValid())
        co_return std::nullopt;
    const QDate saved = result.toDate();
    // An invalid saved date means no limit, so it becomes an empty Horizon.
    co_return saved.isValid() ? Horizon(saved) : Horizon();
}

QString BookingHorizonSheet::selectionText() const
{
    return m_selectionLabel->text();
}

void BookingHorizonSheet::choosePreset(int months)
{
    // Adds calendar months, not a fixed number of days, to the day the sheet opened.
    m_selection = shared::addCalendarMonths(m_today, months);
    showSelection();
}

void BookingHorizonSheet::chooseNoLimit()
{
    m_selection.reset();
    showSelection();
}

QCoro::Task<void> BookingHorizonSheet::pickDate()
{
    QPointer<BookingHorizonSheet> self(this);
    // A stored day already past opens on today, the first day offered.
    const QDate initial = m_selection ? *m_selection : m_today.addDays(shared::kHorizonDefaultDays);
    const std::optional<QDate> picked = co_await app::pickDate(
        this, initial, m_today, m_today.addDays(shared::kHorizonPickerDays));
    if (!self || !picked)
        co_return;
    m_selection = *picked;
    showSelection();
}

QCoro::Task<void> BookingHorizonSheet::save()
{
    // Ignores a second press while a save is running; the button is also disabled.
    if (m_saving)
        co_return;
    QPointer<BookingHorizonSheet> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    // The choice is copied, so the value reported on success is the one that was written even if
    // the selection changes during the wait.
    const Horizon chosen = m_selection;
    const backend::Outcome<void> written = co_await backend::outcomeOf(m_saver(chosen));
    // The sheet may be destroyed while the write is awaited; if so, nothing more is touched.
    if (!self)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    if (written.ok()) {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(chosen ? QVariant(*chosen) : QVariant(QDate()));
        co_return;
    }
    logError(QStringLiteral("Erreur sauvegarde horizon de réservation"), written.error());
    // The same text goes to the snack bar and to saveFailed.
    const QString text = common::errorPrefix() + failureReason(written.error());
    ui::Presenter(this).showSnackBar(text, ui::SnackTone::Danger);
    Q_EMIT saveFailed(text);
}

void BookingHorizonSheet::showSelection()
{
    m_selectionLabel->setText(bookingHorizonText(m_selection));
}

} // namespace brisq::app::profile
