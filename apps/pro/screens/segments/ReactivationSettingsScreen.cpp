/*
 * Loads the salon owner's return-offer settings through ReactivationService and keeps them in a
 * ReactivationDraft that a form edits. Every control writes into that draft through changeDraft,
 * and render then pushes the draft back onto all the controls. LoadStates switches between the
 * loader, the error view (whose retry calls load again) and the form. The first show starts one
 * load, and present and presentFailure also mark the screen as started, so a screen filled from
 * outside does not load when shown. save turns the draft and the message text into settings, sends
 * them and pops the page with true when they were saved.
 */
#include "apps/pro/screens/segments/ReactivationSettingsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/screens/segments/SegmentParts.h"
#include "apps/pro/theme/ClientSegmentsStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/ListPageBar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace brisq::app::segments {

namespace {

using shared::ReactivationReward;
const st::ReactivationSettingsStyle &s = st::reactivationSettings;
// The longest value the reward field accepts, in characters; with the digits-only filter below,
// that means at most nine digits.
constexpr int kValueDigits = 9;

QLabel *heading(const QString &text)
{
    return cardText(text, s.heading, &AppThemeColors::textPrimary);
}

QLabel *paragraph(const QString &text)
{
    return cardText(text, s.text, &AppThemeColors::textSecondary);
}

// Why the save failed, in words.
QString reasonOf(const std::exception_ptr &failure)
{
    // When the service refuses these settings, the reason given is the owner-only text, the same
    // line staff see on the form; any other failure is worded by the shared failure texts.
    if (backend::detail::failureAs<shared::ReactivationSettingsRefusedError>(failure))
        return ownerOnlyText();
    return failureReason(failure);
}

} // namespace

ReactivationSettingsScreen::ReactivationSettingsScreen(QString ownerId, QWidget *parent)
    : QWidget(parent)
    , m_ownerId(std::move(ownerId))
{
    setObjectName(QStringLiteral("ReactivationSettingsScreen"));
    // The error view's retry starts a fresh load without awaiting its task; the end of that load
    // is only seen through the loaded signal.
    m_body =
        new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false, this);
    m_body->errorView()->setObjectName(QStringLiteral("reactivationSettingsError"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(listPageBar(this, settingsTitle()));
    column->addWidget(m_body, 1);
}

void ReactivationSettingsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads; later shows keep whatever is already displayed.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QCoro::Task<void> ReactivationSettingsScreen::load()
{
    // The screen may be deleted while the request is out; the guard lets the coroutine stop after
    // the await before it touches any member.
    QPointer<ReactivationSettingsScreen> self(this);
    // Set here as well, so a load started by the retry keeps the next show from starting another
    // one.
    m_started = true;
    m_body->showLoading();
    const shared::ReactivationService service;
    const backend::Outcome<shared::ReactivationSettings> settings =
        co_await backend::outcomeOf(service.getSettings(m_ownerId));
    if (!self)
        co_return;
    if (!settings.ok()) {
        logError(QStringLiteral("Réglages de réactivation illisibles"), settings.error());
        presentFailure();
        co_return;
    }
    // mayEdit, asked with the same id, decides whether the form can be changed and saved.
    present(settings.value(), service.mayEdit(m_ownerId));
}

void ReactivationSettingsScreen::presentFailure()
{
    m_started = true;
    m_body->showError();
    Q_EMIT loaded();
}

void ReactivationSettingsScreen::present(const shared::ReactivationSettings &settings, bool mayEdit)
{
    m_started = true;
    // The draft is the working copy; every change goes to it first and the controls only mirror
    // it.
    m_draft.emplace(settings);
    m_mayEdit = mayEdit;
    buildForm();
    m_body->setContent(m_form);
    m_body->showContent();
    render();
    Q_EMIT loaded();
}

DuruvavPill *ReactivationSettingsScreen::typeChip(ReactivationReward type) const
{
    return type == ReactivationReward::Percent ? m_percent : m_amount;
}

void ReactivationSettingsScreen::buildForm()
{
    m_value = nullptr; // went with the previous form
    // The validity chips are made again below; the old pointers belonged to the form being
    // replaced.
    m_validity.clear();
    const shared::ReactivationSettings &settings = m_draft->settings();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(s.pagePadding, s.pagePadding, s.pagePadding, s.pagePadding);
    column->setSpacing(s.sectionGap);

    DuruvavSwitchRow::Options toggle;
    toggle.title = enableTitle();
    toggle.subtitle = enableSubtitle();
    toggle.value = settings.active;
    // Each control sends one field of ReactivationChanges; changeDraft applies it and render
    // redraws every control from the draft.
    toggle.onChanged = [this](bool on) { changeDraft({.active = on}); };
    m_switch = new DuruvavSwitchRow(toggle);
    m_switch->setObjectName(QStringLiteral("reactivationSwitch"));
    column->addWidget(m_switch);
    column->addWidget(new InfoBanner(loyaltyHint(), false));
    // Staff get a line telling them that only the owner may change these settings.
    if (!m_mayEdit) {
        QLabel *ownerOnly = paragraph(ownerOnlyText());
        ownerOnly->setObjectName(QStringLiteral("reactivationOwnerOnly"));
        column->addWidget(ownerOnly);
    }

    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("reactivationSections"));
    auto *sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(s.lineGap);

    sections->addWidget(heading(thresholdHeading()));
    m_thresholdText = paragraph(QString());
    sections->addWidget(m_thresholdText);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("reactivationThreshold"));
    // The slider counts steps rather than days: its range is each day bound divided by the step,
    // and a position is multiplied back and snapped. If the step were 5 days, position 6 would
    // stand for 30 days.
    m_slider->setRange(shared::inactivityDaysMin / shared::inactivityDaysStep,
                       shared::inactivityDaysMax / shared::inactivityDaysStep);
    // Set before the connection below, so placing the handle here does not write into the draft;
    // the stored days are snapped first so that the division gives a whole step.
    m_slider->setValue(shared::snappedInactivityDays(settings.inactivityDays) /
                       shared::inactivityDaysStep);
    connect(m_slider, &QSlider::valueChanged, this, [this](int step) {
        changeDraft({.inactivityDays =
                         shared::snappedInactivityDays(step * shared::inactivityDaysStep)});
    });
    sections->addWidget(m_slider);
    // The layout already puts lineGap between items, so this adds only the difference and sections
    // end up sectionGap apart.
    sections->addSpacing(s.sectionGap - s.lineGap);

    sections->addWidget(heading(offerHeading()));
    sections->addWidget(paragraph(offerText()));
    auto *types = new QWidget;
    auto *typeRow = new FlowLayout(s.chipGap, s.chipGap, types);
    m_percent = new DuruvavPill(percentChip(), false);
    m_percent->setObjectName(QStringLiteral("rewardPercent"));
    m_amount = new DuruvavPill(amountChip(), false);
    m_amount->setObjectName(QStringLiteral("rewardAmount"));
    connect(m_percent, &QAbstractButton::clicked, this,
            [this] { changeDraft({.rewardType = ReactivationReward::Percent}); });
    connect(m_amount, &QAbstractButton::clicked, this,
            [this] { changeDraft({.rewardType = ReactivationReward::Amount}); });
    typeRow->addWidget(m_percent);
    typeRow->addWidget(m_amount);
    sections->addWidget(types);
    m_valueBox = new QWidget;
    auto *valueRow = new QVBoxLayout(m_valueBox);
    valueRow->setContentsMargins(0, 0, 0, 0);
    // The value field sits in its own box so that makeValueField can replace it alone when the
    // reward type changes.
    makeValueField();
    sections->addWidget(m_valueBox);
    sections->addSpacing(s.sectionGap - s.lineGap);

    sections->addWidget(heading(validityHeading()));
    m_validityText = paragraph(QString());
    sections->addWidget(m_validityText);
    auto *validity = new QWidget;
    auto *validityRow = new FlowLayout(s.chipGap, s.chipGap, validity);
    // One chip for each allowed validity, appended in the order of offerValidityChoices; render
    // relies on that order to match chip i with choice i.
    for (int days : shared::offerValidityChoices) {
        auto *chip = new DuruvavPill(validityChip(days), false);
        chip->setObjectName(QStringLiteral("validity%1").arg(days));
        connect(chip, &QAbstractButton::clicked, this,
                [this, days] { changeDraft({.offerValidityDays = days}); });
        m_validity.append(chip);
        validityRow->addWidget(chip);
    }
    sections->addWidget(validity);
    sections->addSpacing(s.sectionGap - s.lineGap);

    sections->addWidget(heading(messageHeading()));
    sections->addWidget(paragraph(messageText()));
    DuruvavTextField::Options message;
    message.hint = messageHint();
    message.text = settings.message;
    message.lines = 3;
    m_message = new DuruvavTextField(message);
    m_message->setObjectName(QStringLiteral("reactivationMessage"));
    // The message is not kept in the draft: save reads it straight from this field.
    sections->addWidget(m_message);
    column->addWidget(m_sections);

    // m_save is only set here, for editors; for staff the switch and every section are disabled
    // instead.
    if (m_mayEdit) {
        m_save = new DuruvavPrimaryButton(saveLabel(), KitIcon::Check);
        m_save->setObjectName(QStringLiteral("reactivationSave"));
        connect(m_save, &QAbstractButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> saved = save(); });
        column->addWidget(m_save);
    } else {
        m_switch->setEnabled(false);
        m_sections->setEnabled(false);
    }
    column->addStretch(1);

    // m_form is what LoadStates shows, and render does nothing until it exists.
    m_form = pageScroller(inner);
}

// The field is made again when the type changes, since its suffix is fixed; the text typed is
// kept (the type chips hold the focus by then).
void ReactivationSettingsScreen::makeValueField()
{
    const ReactivationReward type = m_draft->settings().rewardType;
    // render calls this on every change; nothing happens when the field exists and already has the
    // current type's suffix.
    if (m_value && m_valueType == type)
        return;
    // Removes the field made for the other type; on the first call m_value is null.
    delete m_value;
    m_valueType = type;
    DuruvavTextField::Options value;
    value.label = valueLabel();
    // The text comes from the draft, so what was typed survives the rebuild.
    value.text = m_draft->valueText();
    value.suffixText = valueSuffix(type);
    value.maxLength = kValueDigits;
    value.inputHints = Qt::ImhDigitsOnly;
    // Only digits can be typed; whether the number is acceptable is left to the draft.
    value.inputFilter =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")));
    // The field's message is the draft's problem with the value, worded for the current type, and
    // is empty when there is none.
    value.validator = [this](const QString &) { return valueMessage(); };
    value.onChanged = [this](const QString &text) {
        m_draft->setValueText(text);
        // Validated on each keystroke so that the reason appears while typing.
        m_value->validate();
    };
    m_value = new DuruvavTextField(value, m_valueBox);
    m_value->setObjectName(QStringLiteral("rewardValue"));
    m_value->setFixedWidth(s.valueWidth);
    m_valueBox->layout()->addWidget(m_value);
    // Disabled for staff, like the sections around it.
    m_value->setEnabled(m_mayEdit);
}

void ReactivationSettingsScreen::changeDraft(const shared::ReactivationChanges &changes)
{
    // Controls can fire before any settings are presented; without a draft nothing changes.
    if (!m_draft)
        return;
    m_draft->change(changes);
    render();
}

QString ReactivationSettingsScreen::valueMessage() const
{
    if (!m_draft)
        return QString();
    const std::optional<shared::RewardValueProblem> problem = m_draft->valueProblem();
    return problem ? valueProblemText(*problem, m_draft->settings().rewardType) : QString();
}

void ReactivationSettingsScreen::render()
{
    // Called from the control callbacks, present and save; it needs both the draft and the built
    // form.
    if (!m_draft || !m_form)
        return;
    const shared::ReactivationSettings &settings = m_draft->settings();
    // While the offers are off, the threshold, offer, validity and message sections are hidden.
    m_sections->setVisible(settings.active);
    m_thresholdText->setText(thresholdText(settings.inactivityDays));
    m_percent->setSelected(settings.rewardType == ReactivationReward::Percent);
    m_amount->setSelected(settings.rewardType == ReactivationReward::Amount);
    // Rebuilds the field if the type changed and validates it again, so switching the type shows
    // at once why the value would now be refused.
    makeValueField();
    m_value->validate();
    m_validityText->setText(validityText(settings.offerValidityDays));
    for (int i = 0; i < m_validity.size(); ++i)
        m_validity[i]->setSelected(shared::offerValidityChoices[i] == settings.offerValidityDays);
    // While a save is out the button shows its loader and takes no clicks, which together with the
    // m_saving check in save keeps to one save at a time.
    if (m_save) {
        m_save->setLoading(m_saving);
        m_save->setEnabled(!m_saving);
    }
}

QCoro::Task<void> ReactivationSettingsScreen::save()
{
    QPointer<ReactivationSettingsScreen> self(this);
    // Ignored without a draft, during a save, or for a viewer who may not edit.
    if (!m_draft || m_saving || !m_mayEdit)
        co_return;
    QPointer<QWidget> anchor(this);
    // Builds the settings from the draft and the message text, or gives none when the value cannot
    // be saved.
    const std::optional<shared::ReactivationSettings> settings = m_draft->toSave(m_message->text());
    if (!settings) {
        // The value shown cannot be saved: say why, save nothing.
        m_sections->setVisible(true);
        m_value->validate();
        ui::Presenter(this).showSnackBar(saveFailedText(valueMessage()), ui::SnackTone::Danger);
        Q_EMIT saveEnded(false);
        co_return;
    }
    m_saving = true;
    // Puts the button into its loading state before the request goes out.
    render();
    const backend::Outcome<void> saved = co_await backend::outcomeOf(
        shared::ReactivationService().saveSettings(m_ownerId, *settings));
    // The screen may be gone once the request returns; nothing is touched then.
    if (!self)
        co_return;
    // The saving flag is cleared and the button restored on both outcomes before the result is
    // reported.
    m_saving = false;
    render();
    if (!saved.ok()) {
        logError(QStringLiteral("Réglages de réactivation non enregistrés"), saved.error());
        if (anchor)
            ui::Presenter(anchor).showSnackBar(saveFailedText(reasonOf(saved.error())),
                                               ui::SnackTone::Danger);
        Q_EMIT saveEnded(false);
        co_return;
    }
    ui::Presenter(this).showSnackBar(savedText(), ui::SnackTone::Success);
    Q_EMIT saveEnded(true);
    // Pops the page with true; the segments widget's openSettings reloads when it gets that
    // answer.
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop(QVariant(true));
}

void ReactivationSettingsScreen::paintEvent(QPaintEvent *)
{
    // Fills the whole page with the theme's background colour.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app::segments
