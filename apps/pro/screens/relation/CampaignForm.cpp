/*
 * Builds a scrolling form for sending a campaign: an audience picker with its reach, a title, a
 * message, a validity slider, a send button, a quota note and a list of past sends. A picker
 * change clears the shown size and starts a new count, while text edits and the slider only
 * redraw; render keeps the send button in step with canSend. Nothing is read until start runs, and
 * present fills the same state without any service call. refreshAudience, loadHistory and send are
 * coroutines that check the form still exists after each wait and emit settled when they finish.
 */
#include "apps/pro/screens/relation/CampaignForm.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/screens/relation/AudiencePicker.h"
#include "apps/pro/screens/relation/RelationParts.h"
#include "apps/pro/theme/RelationStyles.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace brisq::app::relation {

CampaignForm::CampaignForm(const shared::RelationService *service,
                           QList<shared::LoyaltyTier> tiers, QWidget *parent)
    : QScrollArea(parent)
    , m_service(service)
{
    setObjectName(QStringLiteral("relationCampaignForm"));
    const st::RelationStyle &style = st::relation;
    QVBoxLayout *column = formColumn(this);
    // The widgets below are parented to the scroll area's inner widget as it stands after
    // formColumn.
    QWidget *form = widget();

    column->addWidget(blindNotice(form));

    m_picker = new AudiencePicker([] { return audienceHeading(); }, std::move(tiers), form);
    connect(m_picker, &AudiencePicker::changed, this, [this](const AudienceChoice &choice) {
        m_choice = choice;
        // The old size is cleared at once so the label never shows the previous audience's reach
        // while the new count is pending.
        m_audienceSize.reset();
        render();
        // The task is dropped unawaited; refreshAudience's own read counter discards answers that
        // arrive late.
        [[maybe_unused]] QCoro::Task<void> counting = refreshAudience();
    });
    auto *audienceBlock = new QWidget(form);
    auto *audienceColumn = new QVBoxLayout(audienceBlock);
    audienceColumn->setContentsMargins(0, 0, 0, 0);
    audienceColumn->setSpacing(style.lineGap);
    audienceColumn->addWidget(m_picker);
    m_size = themedLabel(QString(), style.size, &AppThemeColors::textPrimary, audienceBlock);
    m_size->setObjectName(QStringLiteral("relationAudienceSize"));
    audienceColumn->addWidget(m_size);
    column->addWidget(audienceBlock);

    DuruvavTextField::Options titleOptions;
    titleOptions.keyboardAction = Qt::EnterKeyNext;
    titleOptions.onChanged = [this](const QString &) { render(); };
    m_title = new DuruvavTextField(titleOptions, form);
    m_title->setObjectName(QStringLiteral("relationTitleField"));
    column->addWidget(m_title);
    DuruvavTextField::Options messageOptions;
    messageOptions.lines = style.messageLines;
    messageOptions.onChanged = [this](const QString &) { render(); };
    m_message = new DuruvavTextField(messageOptions, form);
    m_message->setObjectName(QStringLiteral("relationMessageField"));
    column->addWidget(m_message);

    auto *validityBlock = new QWidget(form);
    auto *validityColumn = new QVBoxLayout(validityBlock);
    validityColumn->setContentsMargins(0, 0, 0, 0);
    validityColumn->setSpacing(style.lineGap);
    m_validityLabel =
        themedLabel(QString(), style.body, &AppThemeColors::textPrimary, validityBlock);
    m_validity = new QSlider(Qt::Horizontal, validityBlock);
    m_validity->setObjectName(QStringLiteral("relationValidity"));
    m_validity->setRange(kMinValidityDays, kMaxValidityDays);
    m_validity->setSingleStep(1);
    // The value is set before the connection, so this first value triggers no render.
    m_validity->setValue(m_validDays);
    connect(m_validity, &QSlider::valueChanged, this, [this](int days) {
        m_validDays = days;
        render();
    });
    validityColumn->addWidget(m_validityLabel);
    validityColumn->addWidget(m_validity);
    column->addWidget(validityBlock);

    m_send = new DuruvavPrimaryButton(QString(), {}, form);
    m_send->setObjectName(QStringLiteral("relationSend"));
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        // The click re-checks canSend, and send checks it again before calling the service.
        if (canSend()) {
            [[maybe_unused]] QCoro::Task<void> sending = send();
        }
    });
    column->addWidget(m_send);
    m_note = noteLabel(QString(), form);
    column->addWidget(m_note);

    m_historyBox = new QWidget(form);
    m_historyBox->setObjectName(QStringLiteral("relationHistory"));
    m_historyRows = new QVBoxLayout(m_historyBox);
    m_historyRows->setContentsMargins(0, 0, 0, 0);
    m_historyRows->setSpacing(0);
    column->addWidget(m_historyBox);
    column->addStretch(1);

    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_title->setLabel(titleFieldLabel());
        m_message->setLabel(messageFieldLabel());
        m_send->setLabel(sendLabel());
        m_note->setText(quotaNote());
        render();
        renderHistory();
    });
}

void CampaignForm::start()
{
    [[maybe_unused]] QCoro::Task<void> counting = refreshAudience();
    [[maybe_unused]] QCoro::Task<void> reading = loadHistory();
}

void CampaignForm::present(std::optional<int> audienceSize, QList<shared::SentCampaign> history)
{
    m_audienceSize = audienceSize;
    m_history = std::move(history);
    render();
    renderHistory();
}

bool CampaignForm::canSend() const
{
    return maySendCampaign(m_sending, m_title->text(), m_message->text(), m_choice);
}

void CampaignForm::render()
{
    // Callbacks wired above may call render before m_send, the last widget it touches, exists;
    // until then it does nothing.
    if (!m_send) // still being built
        return;
    m_size->setText(audienceSizeText(m_audienceSize));
    m_validityLabel->setText(validityText(m_validDays));
    m_send->setEnabled(canSend());
}

void CampaignForm::renderHistory()
{
    // Every row is rebuilt from m_history each time, so the old widgets are cleared first.
    clearLayout(m_historyRows);
    // The section shows when there are sends or when the last read failed; with neither it is
    // hidden and left empty.
    m_historyBox->setVisible(!m_history.isEmpty() || m_historyFailed);
    if (m_history.isEmpty() && !m_historyFailed)
        return;
    const st::RelationStyle &style = st::relation;
    m_historyRows->addWidget(new SectionRule(historyHeading(), nullptr, m_historyBox));
    // m_history is only replaced on a good read, so the error view sits above the rows loaded
    // before; its retry starts loadHistory again.
    if (m_historyFailed) {
        auto *failed = new LoadErrorView(
            [this] { [[maybe_unused]] QCoro::Task<void> again = loadHistory(); }, true,
            m_historyBox);
        failed->setObjectName(QStringLiteral("relationHistoryError"));
        m_historyRows->addWidget(failed);
    }
    for (const shared::SentCampaign &campaign : m_history) {
        auto *row = new QWidget(m_historyBox);
        row->setObjectName(QStringLiteral("relationHistoryRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(style.rowPadding);
        line->setSpacing(style.lineGap);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        QLabel *title =
            themedLabel(campaign.title, style.historyTitle, &AppThemeColors::textPrimary, row);
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(themedLabel(historyTime(campaign.sentAt), style.historyMeta,
                                     &AppThemeColors::textSecondary, row));
        line->addLayout(texts, 1);
        line->addWidget(themedLabel(historyCounts(campaign.pushed, campaign.recipients), style.size,
                                    &AppThemeColors::textPrimary, row),
                        0, Qt::AlignVCenter);
        m_historyRows->addWidget(row);
    }
}

void CampaignForm::setSending(bool sending)
{
    m_sending = sending;
    m_send->setLoading(sending);
    render();
}

QCoro::Task<void> CampaignForm::refreshAudience()
{
    if (!m_service)
        co_return;
    QPointer<CampaignForm> self(this);
    // Each read takes a new number, and an answer whose number is no longer the newest is ignored.
    // Example: a count for Favorites (read 1) that returns after a switch to a tier (read 2) is
    // dropped, leaving read 2 to set the size.
    const int read = ++m_audienceRead;
    // The choice is copied before the wait so a later pick cannot alter this request.
    const AudienceChoice choice = m_choice;
    const backend::Outcome<int> size = co_await backend::outcomeOf(
        m_service->audienceSize(choice.audience, choice.tierToSend()));
    // self becomes null if the form was destroyed during the wait; no member may be touched then.
    if (!self || read != m_audienceRead)
        co_return;
    if (size.ok()) {
        m_audienceSize = size.value();
    } else {
        logError(QStringLiteral("Relation : erreur taille d'audience"), size.error());
        // On failure the size is cleared rather than keeping a figure for another audience.
        m_audienceSize.reset();
    }
    render();
    Q_EMIT settled();
}

QCoro::Task<void> CampaignForm::loadHistory()
{
    if (!m_service)
        co_return;
    QPointer<CampaignForm> self(this);
    const backend::Outcome<QList<shared::SentCampaign>> rows =
        co_await backend::outcomeOf(m_service->recentCampaigns());
    if (!self)
        co_return;
    // A good read clears the failure flag and replaces the list; a failed one keeps the previous
    // list.
    m_historyFailed = !rows.ok();
    if (rows.ok())
        m_history = rows.value();
    else
        logError(QStringLiteral("Relation : erreur historique des campagnes"), rows.error());
    renderHistory();
    Q_EMIT settled();
}

QCoro::Task<void> CampaignForm::send()
{
    if (!m_service || !canSend())
        co_return;
    QPointer<CampaignForm> self(this);
    // The presenter is made before the wait and used after it for the snack bar.
    const ui::Presenter presenter(this);
    setSending(true);
    const AudienceChoice choice = m_choice;
    // Title and body are trimmed and read before the wait, so edits made during the send do not
    // change what goes out.
    const QString title = m_title->text().trimmed();
    const QString body = m_message->text().trimmed();
    const backend::Outcome<shared::CampaignResult> sent = co_await backend::outcomeOf(
        m_service->sendCampaign(choice.audience, title, body, choice.tierToSend(), m_validDays));
    if (!self)
        co_return;
    setSending(false);
    if (sent.ok()) {
        // Only a successful send empties the fields; on failure the typed text stays for another
        // try.
        m_title->setText(QString());
        m_message->setText(QString());
        render();
        presenter.showSnackBar(campaignSentText(sent.value()), ui::SnackTone::Success);
        // On this path settled comes from loadHistory, which emits it once the refreshed list is
        // in.
        co_await loadHistory();
        co_return;
    }
    // A refusal from the service is shown with its reason and not logged; any other error is
    // logged and shown with no reason.
    const auto *refusal = sent.errorAs<shared::RelationRefusalError>();
    if (!refusal)
        logError(QStringLiteral("Relation : erreur envoi de campagne"), sent.error());
    presenter.showSnackBar(campaignFailureText(refusal ? std::optional(refusal->refusal())
                                                       : std::nullopt),
                           ui::SnackTone::Danger);
    Q_EMIT settled();
}

} // namespace brisq::app::relation
