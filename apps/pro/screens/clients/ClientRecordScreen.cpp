/*
 * Builds the client record page: a back bar above a LoadStates body whose content is a scroll
 * area, and redraws that body from the loader's state each time the loader emits changed or the
 * language changes. The page owns the loader, whichever constructor made it. The record's controls
 * reach the page through a RecordActions filled at each render. Adding or editing a note goes
 * through a sheet and then saveNote; deleting goes through a confirmation; paging and retries go
 * to the loader; history rows open the appointment card. build must run before render, because
 * render returns at once while m_body is still null.
 */
#include "apps/pro/screens/clients/ClientRecordScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/clients/ClientNoteSheet.h"
#include "apps/pro/screens/clients/ClientRecordSections.h"
#include "apps/pro/theme/ClientRecordStyles.h"
#include "apps/pro/widgets/common/BackTitleBar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brisq::app::clients {

ClientRecordScreen::ClientRecordScreen(QString clientId, std::optional<QString> ownerId,
                                       QWidget *parent)
    : QWidget(parent)
    , m_loader(
          new shared::ClientRecordLoader(std::move(clientId), std::move(ownerId), nullptr, this))
{
    // The load task starts only after build has connected the loader's changed signal to render,
    // so its state updates reach the page. The task is not awaited.
    build();
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

ClientRecordScreen::ClientRecordScreen(shared::ClientRecordLoader *loader, QWidget *parent)
    : QWidget(parent)
    , m_loader(loader)
{
    // Reparenting makes the page own a loader that was made elsewhere, just as the other
    // constructor's loader is parented to this.
    m_loader->setParent(this);
    build();
    // No load is started here, so the loader's current state is drawn once, directly.
    render();
}

void ClientRecordScreen::build()
{
    setObjectName(QStringLiteral("clientRecordScreen"));
    QHBoxLayout *bar = backTitleBar(this, [] { return recordTitle(); },
                                    st::clientRecord.barMargins, QStringLiteral("clientRecordBack"));

    // The retry of the whole-page error reloads every block through load().
    m_body =
        new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false, this);
    m_body->errorView()->setObjectName(QStringLiteral("clientRecordError"));
    m_scroller = new QScrollArea(m_body);
    m_scroller->setObjectName(QStringLiteral("clientRecordScroller"));
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->setContent(m_scroller);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_body, 1);
    // Every change signal rebuilds the whole column from scratch; no widget is updated in place.
    connect(m_loader, &shared::ClientRecordLoader::changed, this, [this] { render(); });
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

QCoro::Task<void> ClientRecordScreen::load()
{
    co_await m_loader->loadAll();
}

void ClientRecordScreen::render()
{
    // render can be called before build has created the body; it is skipped in that case.
    if (!m_body)
        return;
    const shared::ClientRecordState &s = m_loader->state();
    if (s.loading) {
        m_body->showLoading();
        return;
    }
    if (s.error) {
        m_body->showError();
        return;
    }
    // The callbacks capture this. Sections copy each std::function into their own connections, so
    // this local RecordActions can go out of scope once render returns.
    RecordActions actions;
    actions.addNote = [this] { openNoteSheet(std::nullopt); };
    actions.editNote = [this](const shared::ClientNote &note) { openNoteSheet(note); };
    actions.deleteNote = [this](const QString &id) {
        [[maybe_unused]] QCoro::Task<void> asking = confirmDelete(id);
    };
    actions.loadMore = [this] { [[maybe_unused]] QCoro::Task<void> more = loadMore(); };
    actions.openAppointment = [this](const QVariantMap &a) { openAppointment(a); };
    actions.retryFailed = [this] {
        [[maybe_unused]] QCoro::Task<void> again = m_loader->retryFailed();
    };
    // The scroll offset is read before the content is swapped and restored below. A redraw, for
    // example after a note is saved or more history is loaded, then keeps the reader's place.
    const int scrolled = m_scroller->verticalScrollBar()->value();
    // takeWidget detaches the previous column without deleting it. It is released with
    // deleteLater, so a button of that column whose click started this redraw is not destroyed
    // while its signal is still running.
    QWidget *old = m_scroller->takeWidget();
    // Centred in the content width; the holder's layout lets the scroller size the column by
    // its height for the width.
    QWidget *column = recordColumn(*m_loader, actions);
    column->setMaximumWidth(DuruvavContent::kMaxWidth);
    auto *holder = new QWidget;
    auto *centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(column);
    m_scroller->setWidget(holder);
    if (old)
        old->deleteLater();
    m_scroller->verticalScrollBar()->setValue(scrolled);
    m_body->showContent();
}

void ClientRecordScreen::openNoteSheet(std::optional<shared::ClientNote> note)
{
    // The coroutine gets the page and the note as parameters, so they live in its frame. Lambda
    // captures would dangle once the temporary lambda object is destroyed after its first
    // suspension.
    [[maybe_unused]] QCoro::Task<void> editing =
        [](QPointer<ClientRecordScreen> self,
           std::optional<shared::ClientNote> note) -> QCoro::Task<void> {
        std::optional<QString> existing;
        if (note)
            existing = note->text;
        // An invalid QVariant means the sheet closed without a text to save.
        const QVariant text = co_await ui::Presenter(self).showSheet(new ClientNoteSheet(existing));
        // The page may have been closed while the sheet was open; nothing is saved in that case.
        if (!self || !text.isValid())
            co_return;
        std::optional<QString> noteId;
        // noteId is set only when an existing note was edited; saveNote uses it to choose between
        // edit and add.
        if (note)
            noteId = note->id;
        co_await self->saveNote(noteId, text.toString());
    }(QPointer<ClientRecordScreen>(this), std::move(note));
}

QCoro::Task<void> ClientRecordScreen::saveNote(std::optional<QString> noteId, QString text)
{
    // The presenter is made before the await so the failure snackbar can still be shown
    // afterwards.
    const ui::Presenter presenter(this);
    QCoro::Task<bool> saving = noteId ? m_loader->editNote(*noteId, text) : m_loader->addNote(text);
    // outcomeOf turns the task's result or failure into a value. A failed save is then logged and
    // shown in a snackbar instead of leaving the coroutine.
    const backend::Outcome<bool> saved = co_await backend::outcomeOf(std::move(saving));
    if (!saved.ok()) {
        logError(QStringLiteral("ClientRecord.saveNote"), saved.error());
        presenter.showSnackBar(noteFailureText(saved.error()), ui::SnackTone::Danger);
    }
}

QCoro::Task<void> ClientRecordScreen::confirmDelete(QString noteId)
{
    QPointer<ClientRecordScreen> self(this);
    const ui::Presenter presenter(this);
    const ui::ConfirmRequest request{deleteNoteTitle(), deleteNoteQuestion(), deleteNoteLabel(),
                                     cancelLabel(), true};
    const bool sure = co_await presenter.confirm(request);
    // Nothing is deleted when the user cancels or the page was closed during the question.
    if (!self || !sure)
        co_return;
    const backend::Outcome<void> removed =
        co_await backend::outcomeOf(m_loader->deleteNote(noteId));
    if (!removed.ok()) {
        logError(QStringLiteral("ClientRecord.deleteNote"), removed.error());
        presenter.showSnackBar(noteFailureText(removed.error()), ui::SnackTone::Danger);
    }
}

QCoro::Task<void> ClientRecordScreen::loadMore()
{
    co_await m_loader->loadMore();
}

void ClientRecordScreen::openAppointment(const QVariantMap &appointment)
{
    // The appointment card opens over this page, taking the history row's raw appointment map.
    navigation::show(this, to::AppointmentCard{.appointment = appointment});
}

} // namespace brisq::app::clients
