// The form's first sections: name, price, texts and group, questionnaire, duration and
// buffer, weekdays with their own hours, promotion.
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/screens/services/QuestionDialog.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/ColumnBox.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableConventions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

namespace svc = shared::tables::services;
using shared::ServiceDraft;
using shared::ServiceField;

// The hours dropdown offers 0 through 24, which makes 25 entries.
constexpr int kMaxHours = 24;
// The minutes loop includes 60, so it gives 13 entries: 0, 5, …, 60.
constexpr int kMinuteStep = 5;
// The promotion end can be picked up to 365 days from the salon's today. When no end is stored,
// the picker opens 30 days ahead.
constexpr int kPromotionDays = 365;
constexpr int kPromotionDefaultDays = 30;
// These hours are used when a day's stored opening or closing time cannot be read.
const QTime kDefaultOpen(9, 0);
const QTime kDefaultClose(18, 0);

QLabel *heading(const QString &text, QWidget *parent)
{
    return themedLabel(text, st::font::smallStrong, &AppThemeColors::ink, parent);
}

// Builds a label in the form "text (mark) *", where pickText chooses between the French and the
// Spanish text and mark is currencyMark().
QString priceLabel(const QString &french, const QString &spanish)
{
    return pickText(french, spanish) + QStringLiteral(" (") + currencyMark() +
           QStringLiteral(") *");
}

// A stored "HH:mm" as a time, `fallback` for the parts that do not read.
QTime storedTime(const QString &hhmm, QTime fallback)
{
    // A missing part becomes an empty string and fails toInt. An hour outside 0 to 23 falls back
    // to the fallback's hour, and a minute that cannot be read becomes 0, not the fallback's
    // minute. For example, with a 09:00 fallback, "25:30" gives 09:30, "18" gives 18:00 and ""
    // gives 09:00.
    const QStringList parts = hhmm.split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.value(0).toInt(&hourOk);
    const int minute = parts.value(1).toInt(&minuteOk);
    return QTime(hourOk && hour >= 0 && hour < 24 ? hour : fallback.hour(),
                 minuteOk && minute >= 0 && minute < 60 ? minute : 0);
}

} // namespace

// The field reads and writes one QString member of the draft through a pointer-to-member. Typing
// writes straight into m_draft and does not go through edit(), so a keystroke does not cause
// render().
DuruvavTextField *ServiceFormSheet::textField(const QString &label,
                                              QString ServiceDraft::*text, QWidget *parent,
                                              int lines)
{
    DuruvavTextField::Options options;
    options.label = label;
    options.text = m_draft.*text;
    options.lines = lines;
    options.onChanged = [this, text](const QString &typed) { m_draft.*text = typed; };
    return new DuruvavTextField(options, parent);
}

// Works like textField(), and also registers a validator and records the input in m_fields under
// its field. save() and renderPrice() find the input there. The validator ignores the string it is
// given, because onChanged has already stored the text. It asks fieldProblem about the whole
// draft, so its result can depend on other members, such as the price type.
DuruvavTextField *ServiceFormSheet::checkedField(ServiceField field, const QString &label,
                                                 QString ServiceDraft::*text, QWidget *parent)
{
    DuruvavTextField::Options options;
    options.label = label;
    options.text = m_draft.*text;
    options.inputHints = Qt::ImhFormattedNumbersOnly;
    options.onChanged = [this, text](const QString &typed) { m_draft.*text = typed; };
    options.validator = [this, field](const QString &) {
        const std::optional<shared::FieldProblem> problem = shared::fieldProblem(m_draft, field);
        return problem ? fieldProblemMessage(*problem) : QString();
    };
    auto *input = new DuruvavTextField(options, parent);
    m_fields.insert(field, input);
    return input;
}

QWidget *ServiceFormSheet::buildIdentity()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    // The name is the only checked field in this section. save() can therefore bring it into view
    // and give it focus when it is refused.
    DuruvavTextField *name = checkedField(ServiceField::Name, services::serviceNameFieldLabel(),
                                          &ServiceDraft::name, box);
    name->setObjectName(QStringLiteral("serviceNameField"));
    column->addWidget(name);
    return box;
}

QWidget *ServiceFormSheet::buildPrice()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    column->addWidget(themedLabel(kit::labelText(services::pricingTypeLabel()),
                                  st::font::fieldLabel, &AppThemeColors::textDisabled, box));
    // Selecting a price type goes through edit(), so renderPrice() shows the matching inputs
    // straight away.
    m_priceType =
        new DuruvavSegmented({{QString(svc::price_type::fixed), services::fixedPriceLabel()},
                              {QString(svc::price_type::from), services::fromPriceLabel()},
                              {QString(svc::price_type::range), services::priceRangeLabel()}},
                             m_draft.priceType, box);
    connect(m_priceType, &DuruvavSegmented::changed, this,
            [this](const QString &type) { edit([type](ServiceDraft &d) { d.priceType = type; }); });
    column->addWidget(m_priceType);
    // The main price field is created without a label. renderPrice() sets the label according to
    // the price type.
    column->addWidget(checkedField(ServiceField::Price, QString(), &ServiceDraft::price, box));
    m_fromNote = noteLabel(services::exactPriceLaterNote(), box);
    column->addWidget(m_fromNote);
    // All three price layouts are built once and stay in the tree. renderPrice() only shows or
    // hides them.
    m_rangeRow = new QWidget(box);
    auto *range = new QHBoxLayout(m_rangeRow);
    range->setContentsMargins(0, 0, 0, 0);
    range->setSpacing(st::services.rowGap);
    range->addWidget(checkedField(ServiceField::PriceMin,
                                  priceLabel(QStringLiteral("Minimum"), QStringLiteral("Mínimo")),
                                  &ServiceDraft::priceMin, m_rangeRow));
    range->addWidget(checkedField(ServiceField::PriceMax,
                                  priceLabel(QStringLiteral("Maximum"), QStringLiteral("Máximo")),
                                  &ServiceDraft::priceMax, m_rangeRow));
    column->addWidget(m_rangeRow);
    m_rangeNote = noteLabel(services::depositOnMaximumNote(), box);
    column->addWidget(m_rangeNote);
    return box;
}

QWidget *ServiceFormSheet::buildTexts()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_description =
        textField(services::descriptionFieldLabel(), &ServiceDraft::description, box, 3);
    column->addWidget(m_description);
    m_group = textField(services::groupFieldLabel(), &ServiceDraft::group, box);
    m_group->setObjectName(QStringLiteral("serviceGroupField"));
    m_group->setHint(services::groupFieldHint());
    // Each change to the group text redraws the pills, so the pill matching the typed name appears
    // selected while the user types.
    connect(m_group, &DuruvavTextField::textChanged, this, [this] { renderGroupPills(); });
    column->addWidget(m_group);
    m_groupPills = new QWidget(box);
    // The pills are created by renderGroupPills() from m_groups. They are not created here.
    m_groupPillFlow = new FlowLayout(st::services.pillGap, st::services.pillGap, m_groupPills);
    column->addWidget(m_groupPills);
    m_groupsError = new LoadErrorView(
        [this] { [[maybe_unused]] QCoro::Task<void> again = loadGroups(); }, true, box);
    m_groupsError->setObjectName(QStringLiteral("serviceGroupsError"));
    m_groupsError->hide();
    column->addWidget(m_groupsError);
    column->addWidget(textField(services::confirmationMessageLabel(),
                                &ServiceDraft::confirmationMessage, box, 3));
    return box;
}

QWidget *ServiceFormSheet::buildQuestionnaire()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_questionnaireSwitch = new DuruvavSwitchRow(
        {KitIcon::Edit, services::questionnaireTitle(), services::questionnaireHint(),
         m_draft.requiresQuestionnaire,
         [this](bool on) { edit([on](ServiceDraft &d) { d.requiresQuestionnaire = on; }); }},
        box);
    column->addWidget(m_questionnaireSwitch);
    m_questionsBlock = new QWidget(box);
    auto *questions = new QVBoxLayout(m_questionsBlock);
    questions->setContentsMargins(0, 0, 0, 0);
    questions->setSpacing(st::services.rowGap);
    questions->addWidget(heading(services::questionnaireQuestionsHeading(), m_questionsBlock));
    // This layout is added with addLayout(), which parents it. renderQuestions() clears and
    // refills it on every render.
    m_questionRows = new QVBoxLayout;
    m_questionRows->setSpacing(st::services.rowGap);
    questions->addLayout(m_questionRows);
    QPushButton *add =
        variantButton(services::addQuestionLabel(), ButtonVariant::Outlined, m_questionsBlock);
    add->setObjectName(QStringLiteral("addQuestionButton"));
    // The dialog runs as a detached coroutine. The question is added only when the dialog returns
    // one.
    connect(add, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> adding = addQuestion(); });
    questions->addWidget(add);
    column->addWidget(m_questionsBlock);
    return box;
}

QWidget *ServiceFormSheet::buildDuration()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    column->addWidget(heading(services::serviceDurationHeading(), box));
    // Hours and minutes are two separate draft members, and each dropdown writes its own member
    // through edit().
    auto *row = new QHBoxLayout;
    row->setSpacing(st::services.rowGap);
    AppDropdownField::Options hours;
    hours.label = services::hoursFieldLabel();
    for (int h = 0; h <= kMaxHours; ++h)
        hours.entries.append(AppDropdownField::Entry{h, QStringLiteral("%1 h").arg(h)});
    hours.value = m_draft.hours;
    hours.onChanged = [this](const QVariant &v) {
        edit([h = v.toInt()](ServiceDraft &d) { d.hours = h; });
    };
    m_hoursField = new AppDropdownField(hours, box);
    AppDropdownField::Options minutes;
    minutes.label = services::minutesFieldLabel();
    for (int m = 0; m <= 60; m += kMinuteStep)
        minutes.entries.append(AppDropdownField::Entry{m, QStringLiteral("%1 min").arg(m)});
    minutes.value = m_draft.minutes;
    minutes.onChanged = [this](const QVariant &v) {
        edit([m = v.toInt()](ServiceDraft &d) { d.minutes = m; });
    };
    m_minutesField = new AppDropdownField(minutes, box);
    row->addWidget(m_hoursField);
    row->addWidget(m_minutesField);
    column->addLayout(row);

    m_bufferSwitch = new DuruvavSwitchRow(
        {KitIcon::Clock, services::bufferTimeTitle(), services::bufferTimeHint(), m_draft.hasBuffer,
         [this](bool on) { edit([on](ServiceDraft &d) { d.hasBuffer = on; }); }},
        box);
    column->addWidget(m_bufferSwitch);
    m_bufferBlock = new QWidget(box);
    auto *buffer = new QVBoxLayout(m_bufferBlock);
    buffer->setContentsMargins(0, 0, 0, 0);
    AppDropdownField::Options minutesAfter;
    minutesAfter.label = services::bufferDurationLabel();
    // The buffer offers only these five lengths.
    for (int m : {5, 10, 15, 20, 30})
        minutesAfter.entries.append(AppDropdownField::Entry{m, QStringLiteral("%1 min").arg(m)});
    minutesAfter.value = m_draft.bufferMinutes;
    minutesAfter.onChanged = [this](const QVariant &v) {
        edit([m = v.toInt()](ServiceDraft &d) { d.bufferMinutes = m; });
    };
    m_bufferField = new AppDropdownField(minutesAfter, m_bufferBlock);
    buffer->addWidget(m_bufferField);
    // The total line starts empty.
    m_totalLine = noteLabel(QString(), m_bufferBlock);
    m_totalLine->setObjectName(QStringLiteral("serviceTotalLine"));
    buffer->addWidget(m_totalLine);
    column->addWidget(m_bufferBlock);
    return box;
}

QWidget *ServiceFormSheet::buildWeekdays()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_restrictSwitch = new DuruvavSwitchRow(
        {KitIcon::Calendar, services::someDaysOnlyTitle(), services::someDaysOnlyHint(),
         m_draft.restricted,
         [this](bool on) { edit([on](ServiceDraft &d) { d.setRestricted(on); }); }},
        box);
    column->addWidget(m_restrictSwitch);
    m_weekdayBlock = new QWidget(box);
    auto *block = new QVBoxLayout(m_weekdayBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(st::services.rowGap);
    auto *chips = new QWidget(m_weekdayBlock);
    auto *flow = new FlowLayout(st::services.pillGap, st::services.pillGap, chips);
    // Chips are created in the order of weekdayKeys, and m_dayChips keeps that order.
    // renderWeekdays() relies on this when it matches chip i to weekdayKeys[i]. All chips start
    // unselected, and renderWeekdays() sets their state.
    for (int i = 0; i < int(shared::weekdayKeys.size()); ++i) {
        auto *chip = new DuruvavPill(weekdayShortName(i), false, st::pill.font.size, chips);
        const QString key(shared::weekdayKeys[i]);
        connect(chip, &QAbstractButton::clicked, this,
                [this, key] { edit([key](ServiceDraft &d) { d.toggleWeekday(key); }); });
        flow->addWidget(chip);
        m_dayChips.append(chip);
    }
    block->addWidget(chips);
    // The warning is shown whenever no day is selected. It sits inside the weekday block, so it is
    // seen only while the days are restricted.
    m_noDayLine = themedLabel(services::selectOneDayText(), st::font::bodySmall,
                              &AppThemeColors::danger, m_weekdayBlock);
    block->addWidget(m_noDayLine);
    m_dayCards = new QVBoxLayout;
    m_dayCards->setSpacing(st::services.rowGap);
    block->addLayout(m_dayCards);
    column->addWidget(m_weekdayBlock);
    return box;
}

QWidget *ServiceFormSheet::buildPromotion()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_promotionSwitch = new DuruvavSwitchRow(
        {KitIcon::Gift, services::promotionTitle(), services::promotionHint(), m_draft.hasPromotion,
         [this](bool on) { edit([on](ServiceDraft &d) { d.hasPromotion = on; }); }},
        box);
    column->addWidget(m_promotionSwitch);
    m_promotionBlock = new QWidget(box);
    auto *block = new QVBoxLayout(m_promotionBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(st::services.rowGap);
    // The title and the percentage are checked fields. The description is free text.
    block->addWidget(checkedField(ServiceField::PromotionTitle, services::promotionTitleLabel(),
                                  &ServiceDraft::promotionTitle, m_promotionBlock));
    block->addWidget(textField(services::promotionDescriptionLabel(),
                               &ServiceDraft::promotionDescription, m_promotionBlock));
    block->addWidget(checkedField(ServiceField::PromotionPercent, services::promotionPercentLabel(),
                                  &ServiceDraft::promotionPercent, m_promotionBlock));
    m_promotionEnd =
        new TimeTile(common::endDateLabel(), QString(), TimeTile::Size::Large, m_promotionBlock);
    m_promotionEnd->setObjectName(QStringLiteral("promotionEndTile"));
    connect(m_promotionEnd, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = pickPromotionEnd(); });
    block->addWidget(m_promotionEnd, 0, Qt::AlignLeft);
    column->addWidget(m_promotionBlock);
    return box;
}

void ServiceFormSheet::renderPrice()
{
    // Any type other than range or from is shown like a fixed price, including a type that is not
    // recognised.
    const bool range = m_draft.priceType == svc::price_type::range;
    const bool from = m_draft.priceType == svc::price_type::from;
    m_priceType->setSelected(m_draft.priceType);
    // This is taken from m_fields, so buildPrice() must have run before this method.
    DuruvavTextField *price = m_fields.value(ServiceField::Price);
    price->setVisible(!range);
    price->setLabel(from ? priceLabel(QStringLiteral("À partir de"), QStringLiteral("Desde"))
                         : priceLabel(QStringLiteral("Prix fixe"), QStringLiteral("Precio fijo")));
    m_fromNote->setVisible(from);
    m_rangeRow->setVisible(range);
    m_rangeNote->setVisible(range);
}

void ServiceFormSheet::renderGroupPills()
{
    // All pills are rebuilt on every call. The pill whose name exactly matches the trimmed typed
    // group is shown selected, and the comparison is case-sensitive.
    clearLayout(m_groupPillFlow);
    const QString typed = m_draft.group.trimmed();
    for (const QString &name : m_groups) {
        auto *pill = new DuruvavPill(name, name == typed, st::pill.font.size, m_groupPills);
        connect(pill, &QAbstractButton::clicked, this, [this, name] {
            // The pill sets both the field and the draft directly, without edit(), and then
            // redraws only the pills.
            m_group->setText(name);
            m_draft.group = name;
            renderGroupPills();
        });
        m_groupPillFlow->addWidget(pill);
    }
    // The pills and the error view are shown independently. After a failed reload, the names
    // loaded earlier stay visible above the error.
    m_groupPills->setVisible(!m_groups.isEmpty());
    m_groupsError->setVisible(m_groupsFailed);
}

void ServiceFormSheet::renderQuestions()
{
    m_questionnaireSwitch->setValue(m_draft.requiresQuestionnaire);
    m_questionsBlock->setVisible(m_draft.requiresQuestionnaire);
    // Every question card is rebuilt on each render, so each card's index i is its position when
    // this render ran.
    clearLayout(m_questionRows);
    for (int i = 0; i < m_draft.questions.size(); ++i) {
        const shared::ServiceQuestion &question = m_draft.questions.at(i);
        auto *card = new CardFrame(m_questionsBlock);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(st::services.cardPadding);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(st::switchRow.lineGap);
        // A question with no text gets a placeholder title. The line below shows its type and
        // whether it is required.
        QLabel *title = themedLabel(question.question.isEmpty() ? services::untitledQuestionText()
                                                                : question.question,
                                    st::font::switchTitle, &AppThemeColors::ink, card);
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(noteLabel(question.type + QStringLiteral(" • ") +
                                       (question.required ? requiredWord() : optionalWord()),
                                   card));
        row->addLayout(texts, 1);
        QPushButton *change = variantButton(QString(), ButtonVariant::Text, card);
        change->setIcon(Glyph(KitIcon::Edit).toIcon(AppThemeColors::of(card).textSecondary, 18));
        change->setToolTip(common::editLabel());
        QPushButton *remove = variantButton(QString(), ButtonVariant::Text, card);
        remove->setIcon(Glyph(KitIcon::Trash).toIcon(AppThemeColors::of(card).danger, 18));
        remove->setToolTip(common::deleteLabel());
        connect(change, &QPushButton::clicked, this,
                [this, i] { [[maybe_unused]] QCoro::Task<void> editing = editQuestion(i); });
        connect(remove, &QPushButton::clicked, this, [this, i] {
            edit([i](ServiceDraft &d) {
                // The bounds check skips the removal if the list has shrunk since this card was
                // built.
                if (i < d.questions.size())
                    d.questions.removeAt(i);
            });
        });
        row->addWidget(change);
        row->addWidget(remove);
        m_questionRows->addWidget(card);
    }
}

void ServiceFormSheet::renderWeekdays()
{
    m_restrictSwitch->setValue(m_draft.restricted);
    m_weekdayBlock->setVisible(m_draft.restricted);
    for (int i = 0; i < m_dayChips.size(); ++i)
        m_dayChips.at(i)->setSelected(m_draft.weekdays.contains(QString(shared::weekdayKeys[i])));
    m_noDayLine->setVisible(m_draft.weekdays.isEmpty());
    clearLayout(m_dayCards);
    // Cards follow the order of weekdayKeys, not the order in which the days were selected. Days
    // that are not selected get no card.
    for (QLatin1StringView dayKey : shared::weekdayKeys) {
        const QString key(dayKey);
        if (!m_draft.weekdays.contains(key))
            continue;
        const auto hours = m_draft.dayHours.constFind(key);
        // A day has its own hours only when dayHours holds its key. Otherwise the card shows the
        // organisation's hours, and it has no time tiles.
        const bool own = hours != m_draft.dayHours.cend();
        auto *card = new CardFrame(m_weekdayBlock);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(st::services.cardPadding);
        column->addWidget(new DuruvavSwitchRow(
            {KitIcon::Clock, availability::weekdayNameOfKey(key),
             own ? hours->open + QStringLiteral(" → ") + hours->close
                 : services::organisationHoursText(),
             own,
             [this, key](bool on) {
                 // Switching the day on or off goes through setDayHoursEnabled, so the draft adds
                 // or removes that day's entry in dayHours.
                 edit([key, on](ServiceDraft &d) { d.setDayHoursEnabled(key, on); });
             }},
            card));
        if (own) {
            auto *tiles = new QHBoxLayout;
            auto *open =
                new TimeTile(common::openingLabel(), hours->open, TimeTile::Size::Small, card);
            auto *close =
                new TimeTile(common::closingLabel(), hours->close, TimeTile::Size::Small, card);
            connect(open, &QAbstractButton::clicked, this,
                    [this, key] { [[maybe_unused]] QCoro::Task<void> p = pickDayTime(key, true); });
            connect(close, &QAbstractButton::clicked, this, [this, key] {
                [[maybe_unused]] QCoro::Task<void> p = pickDayTime(key, false);
            });
            tiles->addWidget(open);
            tiles->addWidget(close);
            tiles->addStretch(1);
            column->addLayout(tiles);
        }
        m_dayCards->addWidget(card);
    }
}

QCoro::Task<void> ServiceFormSheet::addQuestion()
{
    QPointer<ServiceFormSheet> self(this);
    // A nullopt argument asks for a new question. A dialog that is cancelled returns no question,
    // and nothing changes.
    const std::optional<shared::ServiceQuestion> added =
        co_await QuestionDialog::ask(this, std::nullopt);
    // The sheet may have been closed while the dialog was open. The QPointer stops the method from
    // touching a destroyed sheet.
    if (!self || !added)
        co_return;
    edit([question = *added](ServiceDraft &d) { d.questions.append(question); });
}

QCoro::Task<void> ServiceFormSheet::editQuestion(int index)
{
    // An index that is no longer valid ends the method before a dialog opens.
    if (index >= m_draft.questions.size())
        co_return;
    QPointer<ServiceFormSheet> self(this);
    // The question is copied before the await, so the dialog gets a fixed value even if the draft
    // changes meanwhile.
    const shared::ServiceQuestion current = m_draft.questions.at(index);
    const std::optional<shared::ServiceQuestion> changed =
        co_await QuestionDialog::ask(this, current);
    if (!self || !changed)
        co_return;
    edit([index, question = *changed](ServiceDraft &d) {
        // The index is checked again after the dialog closes, because the list may have changed
        // while it was open.
        if (index < d.questions.size())
            d.questions[index] = question;
    });
}

// The day is taken by value, so the coroutine keeps its own copy while it waits for the wheel.
QCoro::Task<void> ServiceFormSheet::pickDayTime(QString day, bool opening)
{
    QPointer<ServiceFormSheet> self(this);
    // For a day with no entry in dayHours, value() returns a default DayHours. storedTime() then
    // falls back to 09:00 for opening or 18:00 for closing when the stored text cannot be read.
    const shared::DayHours hours = m_draft.dayHours.value(day);
    const QTime start = opening ? storedTime(hours.open, kDefaultOpen)
                                : storedTime(hours.close, kDefaultClose);
    const std::optional<QTime> picked = co_await pickTimeWheel(this, start);
    if (!self || !picked)
        co_return;
    const QString text = picked->toString(shared::tables::timeFormat);
    edit([day, opening, text](ServiceDraft &d) {
        // Nothing is written if the day's own hours were switched off while the wheel was open.
        if (!d.dayHours.contains(day))
            return;
        (opening ? d.dayHours[day].open : d.dayHours[day].close) = text;
    });
}

QCoro::Task<void> ServiceFormSheet::pickPromotionEnd()
{
    QPointer<ServiceFormSheet> self(this);
    const QString where = QStringLiteral("ServiceForm.promotion");
    const QDate today = salonToday(where);
    const QDate last = today.addDays(kPromotionDays);
    // The wheel opens at the stored end's salon date, or 30 days from today. Only the upper limit
    // is applied here. For example, a stored end 400 days ahead opens at today + 365.
    const QDate initial = std::min(m_draft.promotionEnd ? salonTime(*m_draft.promotionEnd).date()
                                                        : today.addDays(kPromotionDefaultDays),
                                   last);
    const std::optional<QDate> picked = co_await pickDate(this, initial, today, last);
    if (!self || !picked)
        co_return;
    // The end is the salon's midnight of the picked day, so that it reads as that day anywhere.
    const QDateTime end = shared::calendarDayIn(QDateTime(*picked, QTime(0, 0)), salonZone(where));
    edit([end](ServiceDraft &d) { d.promotionEnd = end; });
}

} // namespace brisq::app::services
