#include "shared_lib/widgets/chat/AppointmentChatView.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/UiTheme.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/widgets/ErrorRetryView.h"
#include "shared_lib/widgets/chat/ChatBubble.h"
#include "shared_lib/widgets/chat/ChatColumn.h"
#include "shared_lib/widgets/chat/ChatComposer.h"
#include "shared_lib/widgets/chat/ChatComposerField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace brisq::shared {

namespace {
constexpr int kListPadding = 8;
constexpr int kBubbleGap = 6;
constexpr double kBubbleWidthShare = 0.72;
constexpr int kReasonMaxLength = 500;
constexpr double kNoticeFontSize = 13;
constexpr QMargins kNoticePadding{14, 12, 14, 12};
} // namespace

AppointmentChatView::AppointmentChatView(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (m_options.header) {
        m_options.header->setParent(this);
        m_options.header->setAttribute(Qt::WA_TranslucentBackground);
        m_column->addWidget(m_options.header);
    }

    m_list = new ChatColumn(kListPadding, kBubbleGap);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    m_list->setStyleSheet(ChatBubble::styleSheet());
    followNewestWhileAtEnd();
    connect(ui::UiTheme::instance(), &ui::UiTheme::changed, m_list,
            [list = m_list] { list->setStyleSheet(ChatBubble::styleSheet()); });

    // A closed chat never invites a first message.
    const bool writable = m_options.chatOpen && !m_options.chatArchived;
    m_empty = new QLabel(
        writable ? m_options.strings.emptyThread : m_options.strings.emptyClosedThread, this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setFont(ui::UiTheme::bodyFont(kNoticeFontSize));
    m_empty->setStyleSheet(QStringLiteral("color: %1; padding: 16px;")
                               .arg(ui::UiTheme::style().onSurfaceVariant.name()));

    m_loading = new QLabel(m_options.strings.loadingThread, this);
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setFont(m_empty->font());
    m_loading->setStyleSheet(m_empty->styleSheet());
    ErrorRetryView::Options failure;
    failure.message = m_options.strings.threadFailed;
    failure.retryLabel = m_options.strings.retryLabel;
    failure.onRetry = [this] { retryThread(); };
    failure.compact = true;
    m_error = new ErrorRetryView(std::move(failure), this);

    const int share = m_options.expand ? 1 : 0;
    m_column->addWidget(m_loading, share);
    m_column->addWidget(m_error, share);
    m_column->addWidget(m_empty, share);
    m_column->addWidget(m_scroll, share);
    if (!m_options.expand)
        m_column->addStretch();
    buildBottom();
    if (!m_options.appointmentId.isEmpty())
        followThread();
    layoutThread();
}

void AppointmentChatView::followThread()
{
    m_state = ThreadState::Loading;
    m_thread = service().streamMessages(m_options.appointmentId, this);
    connect(m_thread, &MessageThread::messagesChanged, this, &AppointmentChatView::setMessages);
    connect(m_thread, &MessageThread::failed, this, &AppointmentChatView::onThreadFailed);
}

void AppointmentChatView::onThreadFailed(const QString &error)
{
    logError(QStringLiteral("AppointmentChatView.stream"), error);
    // Messages already shown stay; the stream reads them again by itself.
    if (m_state == ThreadState::Shown)
        return;
    m_state = ThreadState::Failed;
    layoutThread();
}

void AppointmentChatView::retryThread()
{
    if (m_thread) {
        m_thread->disconnect(this);
        m_thread->deleteLater(); // with its stream
    }
    followThread();
    layoutThread();
}

MessagesService &AppointmentChatView::service() const
{
    return m_options.service ? *m_options.service : MessagesService::instance();
}

void AppointmentChatView::buildBottom()
{
    const ChatStrings &s = m_options.strings;
    if (m_options.chatArchived || !m_options.chatOpen) {
        const QString glyph =
            m_options.chatArchived ? QStringLiteral("\u25A4  ") : QStringLiteral("\u25CB  ");
        m_notice =
            new QLabel(glyph + (m_options.chatArchived ? s.archivedNotice : s.closedNotice), this);
        m_notice->setWordWrap(true);
        m_notice->setContentsMargins(kNoticePadding);
        m_notice->setFont(ui::UiTheme::bodyFont(kNoticeFontSize));
        const ui::UiStyle &style = ui::UiTheme::style();
        m_notice->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 12px; }")
                .arg(style.surface.name(), style.onSurfaceVariant.name(), style.outline.name()));
        m_column->addWidget(m_notice);
        return;
    }
    m_composer = new ChatComposer(s, m_options.quickReplies, this);
    connect(m_composer, &ChatComposer::sendText, this, [this](const QString &text) {
        [[maybe_unused]] QCoro::Task<void> sending = sendText(text, true);
    });
    connect(m_composer, &ChatComposer::sendQuickReply, this, [this](const QString &text) {
        [[maybe_unused]] QCoro::Task<void> sending = sendText(text, false);
    });
    connect(m_composer, &ChatComposer::pickPhoto, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = pickAndSendImage(); });
    m_column->addWidget(m_composer);
}

QList<ChatBubble *> AppointmentChatView::bubbles() const
{
    // In thread order: the rows follow the layout's order.
    QList<ChatBubble *> found;
    found.reserve(m_list->rows().size());
    for (QWidget *row : m_list->rows())
        found.append(row->findChild<ChatBubble *>(QString(), Qt::FindDirectChildrenOnly));
    return found;
}

namespace {
// Whether a bubble made for `a` shows `b` as it is (read marks are not shown).
bool showsAlike(const ChatMessage &a, const ChatMessage &b)
{
    return a.id == b.id && a.body == b.body && a.imagePath == b.imagePath &&
           a.createdAt == b.createdAt && a.senderRole == b.senderRole;
}
} // namespace

void AppointmentChatView::setMessages(const QList<ChatMessage> &messages)
{
    m_state = ThreadState::Shown;
    // Bubbles still showing their message stay; from the first difference on they are made
    // again (a new message at the end costs one bubble).
    const QList<ChatBubble *> shown = bubbles();
    qsizetype kept = 0;
    while (kept < shown.size() && kept < messages.size() &&
           showsAlike(shown.at(kept)->message(), messages.at(kept)))
        ++kept;
    m_list->truncate(kept);
    m_messages = messages;
    const int maxWidth = int(width() * kBubbleWidthShare);
    for (qsizetype i = kept; i < messages.size(); ++i) {
        const ChatMessage &message = messages.at(i);
        const bool own = message.senderRole == m_options.viewerRole;
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(kListPadding, 0, kListPadding, 0);
        // Without a followed thread there is no backend to sign photo links.
        MessagesService *links = m_options.appointmentId.isEmpty() ? nullptr : &service();
        auto *bubble = new ChatBubble(message, own, {m_options.strings.photoLabel, m_options.zone},
                                      links, m_network, row);
        if (maxWidth > 0)
            bubble->setMaximumWidth(maxWidth);
        connect(bubble, &ChatBubble::reportRequested, this, [this](const ChatMessage &m) {
            [[maybe_unused]] QCoro::Task<void> reporting = reportMessage(m);
        });
        if (own)
            line->addStretch();
        line->addWidget(bubble);
        if (!own)
            line->addStretch();
        m_list->append(row);
    }
    layoutThread();
    markReadIfNeeded();
}

void AppointmentChatView::layoutThread()
{
    const bool shown = m_state == ThreadState::Shown;
    const bool empty = m_messages.isEmpty();
    m_loading->setVisible(m_state == ThreadState::Loading);
    m_error->setVisible(m_state == ThreadState::Failed);
    m_empty->setVisible(shown && empty);
    m_scroll->setVisible(shown && !empty);
    if (m_composer)
        m_composer->setEnabled(shown);
    if (m_options.expand || empty) {
        m_scroll->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Only as high as the messages, and at most the limit.
    const int content = m_list->sizeHint().height();
    m_scroll->setFixedHeight(std::min(content, m_options.maxListHeight));
}

void AppointmentChatView::followNewestWhileAtEnd()
{
    // At the end (as the thread opens) the list follows each new message; scrolled up, what
    // the user reads stays where it is, since messages only join below it.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { m_followNewest = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_followNewest)
            bar->setValue(maximum);
    });
    // In the card the list is as high as its messages, up to the limit.
    connect(m_list, &ChatColumn::heightHintChanged, this, [this] {
        if (!m_options.expand && !m_messages.isEmpty())
            layoutThread();
    });
}

void AppointmentChatView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int maxWidth = int(width() * kBubbleWidthShare);
    for (ChatBubble *bubble : bubbles())
        bubble->setMaximumWidth(maxWidth);
}

void AppointmentChatView::markReadIfNeeded()
{
    if (m_marking || m_options.appointmentId.isEmpty())
        return;
    if (unreadIds().isEmpty())
        return;
    [[maybe_unused]] QCoro::Task<void> marking = markRead();
}

QSet<QString> AppointmentChatView::unreadIds() const
{
    QSet<QString> ids;
    for (const ChatMessage &m : m_messages) {
        if (m.senderRole != m_options.viewerRole && !m.readAt && !m_markedIds.contains(m.id))
            ids.insert(m.id);
    }
    return ids;
}

QCoro::Task<void> AppointmentChatView::markRead()
{
    QPointer<AppointmentChatView> self(this);
    m_marking = true;
    ++m_markReads;
    const QSet<QString> marking = unreadIds();
    const backend::Outcome<void> marked =
        co_await backend::outcomeOf(service().markRead(m_options.appointmentId));
    if (!self)
        co_return;
    m_marking = false;
    if (!marked.ok()) {
        logError(QStringLiteral("AppointmentChatView.markRead"), marked.error());
        co_return;
    }
    // A render before the read times come back must not mark the same messages again.
    m_markedIds.unite(marking);
}

QCoro::Task<void> AppointmentChatView::sendText(QString text, bool fromField)
{
    co_await send(std::optional<QString>(text), QByteArray(), fromField);
}

QCoro::Task<void> AppointmentChatView::sendImage(QByteArray jpeg)
{
    co_await send(std::nullopt, jpeg, false);
}

QCoro::Task<void> AppointmentChatView::pickAndSendImage()
{
    if (m_busy || !m_options.pickImage)
        co_return;
    QPointer<AppointmentChatView> self(this);
    const backend::Outcome<std::optional<QByteArray>> picked =
        co_await backend::outcomeOf(m_options.pickImage());
    if (!self)
        co_return;
    if (!picked.ok()) {
        logError(QStringLiteral("AppointmentChatView.pickImage"), picked.error());
        showSnack(m_options.strings.sendFailed);
        co_return;
    }
    if (!picked.value())
        co_return;
    co_await sendImage(*picked.value());
}

QCoro::Task<void> AppointmentChatView::send(std::optional<QString> text, QByteArray jpeg,
                                            bool clearField)
{
    if (m_busy)
        co_return; // one send at a time
    QPointer<AppointmentChatView> self(this);
    m_busy = true;
    if (m_composer)
        m_composer->setBusy(true);
    const QString id = m_options.appointmentId;
    QCoro::Task<void> sending =
        text ? service().sendText(id, *text) : service().sendImage(id, jpeg);
    const backend::Outcome<void> sent = co_await backend::outcomeOf(std::move(sending));
    if (!self)
        co_return;
    m_busy = false;
    if (m_composer)
        m_composer->setBusy(false);
    if (sent.ok()) {
        // Only the text that was sent: what was typed meanwhile stays.
        if (clearField && m_composer && m_composer->field()->text() == *text)
            m_composer->field()->clear();
    } else if (const auto *limit = sent.errorAs<ChatRateLimitedException>()) {
        showSnack(limit->isPhotoLimit() ? m_options.strings.photoLimit
                                        : m_options.strings.rateLimited);
    } else {
        logError(QStringLiteral("AppointmentChatView.send"), sent.error());
        showSnack(m_options.strings.sendFailed);
    }
    Q_EMIT sendFinished(sent.ok());
}

QCoro::Task<void> AppointmentChatView::reportMessage(ChatMessage message)
{
    QPointer<AppointmentChatView> self(this);
    const ChatStrings &s = m_options.strings;
    ui::InputRequest request;
    request.title = s.reportTitle;
    request.placeholder = s.reportReasonHint;
    request.confirmLabel = s.reportTitle;
    request.cancelLabel = s.cancelLabel;
    request.maxLength = kReasonMaxLength; // the field stops there and counts, nothing is cut
    const std::optional<QString> reason = co_await ui::Presenter(this).input(request);
    if (!self || !reason)
        co_return;
    const backend::Outcome<void> reported = co_await backend::outcomeOf(
        service().reportMessage(message.id, reason->left(kReasonMaxLength)));
    if (!self)
        co_return;
    if (!reported.ok())
        logError(QStringLiteral("AppointmentChatView.report"), reported.error());
    showSnack(reported.ok() ? m_options.strings.reportSent : m_options.strings.sendFailed);
}

void AppointmentChatView::showSnack(const QString &text)
{
    ui::SnackBar bar;
    bar.text = text;
    bar.durationMs = ui::SnackBar::kDefaultDurationMs;
    ui::Presenter(this).showSnackBar(bar);
}

} // namespace brisq::shared
