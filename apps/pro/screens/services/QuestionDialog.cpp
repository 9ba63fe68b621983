/*
 * Edits one `ServiceQuestion` in a dialog. Each field writes straight into `m_question` through
 * its `onChanged` callback, so `m_question` always holds the edited state. The type dropdown also
 * re-renders the options block, which is visible only for multiple choice. `addOption` asks for a
 * text through the presenter and appends it, and each chip removes its own option. `confirm` trims
 * the text, gives a new question a time-based id, drops options for other kinds, and finishes the
 * layer with `questionMap`, which `ask` turns back into a question with `questionOf`.
 */
#include "apps/pro/screens/services/QuestionDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/StandardDialogs.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::services {

namespace {

namespace kind = shared::tables::services::question::kind;

// Each entry's value is a kind constant, and that string is what the dropdown writes into
// `m_question.type`.
QList<AppDropdownField::Entry> typeEntries()
{
    return {{QString(kind::text), services::freeTextAnswerLabel()},
            {QString(kind::yes_no), services::yesNoAnswerLabel()},
            {QString(kind::multiple_choice), services::multipleChoiceAnswerLabel()}};
}

} // namespace

QuestionDialog::QuestionDialog(std::optional<shared::ServiceQuestion> existing, QWidget *parent)
    : QWidget(parent)
    , m_isNew(!existing)
    , m_question(existing.value_or(shared::ServiceQuestion{{}, {}, QString(kind::text), true, {}}))
    , m_text(nullptr)
    , m_type(nullptr)
    , m_required(nullptr)
    , m_optionsBlock(new QWidget(this))
    , m_chips(new QWidget(m_optionsBlock))
    , m_chipFlow(new FlowLayout(st::services.pillGap, st::services.pillGap, m_chips))
    , m_addOption(variantButton(services::addOptionLabel(), ButtonVariant::Text, m_optionsBlock))
    , m_confirm(variantButton(m_isNew ? addWord() : saveWord(), ButtonVariant::Text, this))
{
    setObjectName(QStringLiteral("questionDialog"));
    setMinimumWidth(st::services.dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::services.dialogPadding);
    column->setSpacing(st::services.dialogGap);
    QLabel *title =
        themedLabel(m_isNew ? services::newQuestionTitle() : services::editQuestionTitle(),
                    st::font::cardTitle, &AppThemeColors::ink, this);
    column->addWidget(title);

    DuruvavTextField::Options text;
    text.label = services::questionFieldLabel();
    text.text = m_question.question;
    // The text is stored as typed, untrimmed, on each change; trimming happens only in `confirm`.
    text.onChanged = [this](const QString &typed) { m_question.question = typed; };
    m_text = new DuruvavTextField(text, this);
    column->addWidget(m_text);

    AppDropdownField::Options type;
    type.label = m_isNew ? services::answerTypeFieldLabel() : services::typeFieldLabel();
    type.entries = typeEntries();
    type.value = m_question.type;
    type.onChanged = [this](const QVariant &value) {
        m_question.type = value.toString();
        // Re-rendering right away shows or hides the options block. The options themselves are
        // kept, so switching back to multiple choice restores them until `confirm` drops them.
        renderOptions();
    };
    m_type = new AppDropdownField(type, this);
    column->addWidget(m_type);

    m_required = new DuruvavSwitchRow(
        {KitIcon::Check, m_isNew ? services::requiredAnswerLabel() : requiredWord(), QString(),
         m_question.required, [this](bool on) { m_question.required = on; }},
        this);
    column->addWidget(m_required);

    auto *options = new QVBoxLayout(m_optionsBlock);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(st::services.rowGap);
    options->addWidget(themedLabel(services::optionsHeading(), st::font::fieldLabel,
                                   &AppThemeColors::textDisabled, m_optionsBlock));
    options->addWidget(m_chips);
    options->addWidget(m_addOption, 0, Qt::AlignLeft);
    column->addWidget(m_optionsBlock);
    connect(m_addOption, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> adding = addOption(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *cancel = variantButton(cancelWord(), ButtonVariant::Text, this);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    m_confirm->setObjectName(QStringLiteral("questionConfirm"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    // The first render sets the options block's visibility for the initial type.
    renderOptions();
}

QCoro::Task<std::optional<shared::ServiceQuestion>>
QuestionDialog::ask(QWidget *context, std::optional<shared::ServiceQuestion> existing)
{
    // The dialog is created without a parent and handed to the presenter's `showDialog`.
    auto *dialog = new QuestionDialog(std::move(existing));
    const QVariant answer = co_await ui::Presenter(context).showDialog(dialog);
    // An invalid answer, such as the one from cancel, gives the caller no question.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return shared::questionOf(answer.toMap());
}

void QuestionDialog::renderOptions()
{
    m_optionsBlock->setVisible(m_question.type == kind::multiple_choice);
    // Repeated `takeAt(0)` empties the flow, deleting each chip widget and its layout item.
    while (QLayoutItem *item = m_chipFlow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_question.options.size(); ++i) {
        QPushButton *chip =
            variantButton(m_question.options.at(i) + QStringLiteral("  ×"), ButtonVariant::Chip, m_chips);
        // The captured index is checked against the current size before removing. After each
        // removal all chips are rebuilt, so indices match again: with [a, b, c], clicking chip 1
        // leaves [a, c], rebuilt as chips 0 and 1.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            if (i < m_question.options.size())
                m_question.options.removeAt(i);
            renderOptions();
        });
        m_chipFlow->addWidget(chip);
    }
}

QCoro::Task<void> QuestionDialog::addOption()
{
    // The dialog can be destroyed while the input is open; `self` is checked after the await
    // before touching members.
    QPointer<QuestionDialog> self(this);
    ui::InputRequest request;
    request.title = services::newOptionTitle();
    request.placeholder = services::optionPlaceholder();
    request.confirmLabel = addWord();
    request.cancelLabel = cancelWord();
    const std::optional<QString> typed = co_await ui::Presenter(this).input(request);
    if (!self || !typed)
        co_return;
    // The text is trimmed and blank input is dropped; duplicates are not checked, so the same
    // option can be added twice.
    const QString option = typed->trimmed();
    if (option.isEmpty())
        co_return;
    m_question.options.append(option);
    renderOptions();
}

void QuestionDialog::confirm()
{
    const QString text = m_question.question.trimmed();
    // An empty text blocks only a new question; an edited question may be saved with empty text.
    if (m_isNew && text.isEmpty())
        return;
    shared::ServiceQuestion stored = m_question;
    stored.question = text;
    // A new question gets an id of "q" followed by the current milliseconds since the epoch; an
    // edited one keeps its id.
    if (m_isNew)
        stored.id = QStringLiteral("q%1").arg(QDateTime::currentMSecsSinceEpoch());
    // Options are dropped only from the stored copy, so `m_question` still holds them.
    if (stored.type != kind::multiple_choice)
        stored.options.clear();
    // Outside a layer, confirm has no effect.
    if (ui::Layer *layer = ui::Layer::of(this))
        layer->finish(shared::questionMap(stored));
}

} // namespace brisq::app::services
