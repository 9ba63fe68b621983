#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace brisq::app {

namespace {
QString hintText()
{
    return widgettext::searchLabel();
}
} // namespace

DuruvavGlobalSearch::DuruvavGlobalSearch(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_field(new DuruvavSearchField(hintText(), m_options.width, this))
    , m_debounce(new QTimer(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_field);
    setFocusProxy(m_field);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDebounceMs);
    connect(m_debounce, &QTimer::timeout, this,
            [this] { [[maybe_unused]] QCoro::Task<void> running = run(m_field->text()); });
    connect(m_field, &DuruvavSearchField::changed, this, &DuruvavGlobalSearch::onChanged);
    m_field->input()->installEventFilter(this);
    AppLocalizationsX::onLanguageChanged(this, [this] { m_field->setHint(hintText()); });
}

DuruvavGlobalSearch::~DuruvavGlobalSearch()
{
    qApp->removeEventFilter(this);
    delete m_panel.data(); // not a child of this widget
}

shared::GlobalSearchService &DuruvavGlobalSearch::service() const
{
    return m_options.service ? *m_options.service : shared::GlobalSearchService::instance();
}

bool DuruvavGlobalSearch::isPanelShown() const
{
    return m_panel && m_panel->isVisible();
}

void DuruvavGlobalSearch::focusSearch()
{
    m_field->input()->setFocus(Qt::ShortcutFocusReason);
    m_field->input()->selectAll();
}

void DuruvavGlobalSearch::onChanged(const QString &text)
{
    m_debounce->stop();
    if (text.trimmed().size() < shared::GlobalSearchService::kMinQueryLength) {
        m_results.clear();
        m_loading = false;
        m_error = false;
        close();
        return;
    }
    m_loading = true;
    showPanel();
    m_debounce->start();
}

QCoro::Task<void> DuruvavGlobalSearch::run(QString text)
{
    QPointer<DuruvavGlobalSearch> self(this);
    const quint64 mine = ++m_sequence;
    const backend::Outcome<QList<shared::GlobalSearchHit>> found = co_await backend::outcomeOf(
        service().search(text, m_options.ownerId, m_options.employeeId,
                         m_options.serviceCatalogues));
    if (!self || mine != m_sequence)
        co_return; // gone, or a later search owns the panel
    m_loading = false;
    m_error = !found.ok();
    if (found.ok()) {
        m_results = found.value();
    } else {
        m_results.clear();
        logError(QStringLiteral("DuruvavGlobalSearch.search"), found.error());
    }
    refreshPanel();
}

void DuruvavGlobalSearch::showPanel()
{
    QWidget *area = window();
    if (!m_panel) {
        m_panel = new GlobalSearchPanel(area);
        connect(m_panel, &GlobalSearchPanel::opened, this, &DuruvavGlobalSearch::open);
    }
    if (!m_panel->isVisible())
        qApp->installEventFilter(this);
    refreshPanel();
    m_panel->show();
    m_panel->raise();
}

void DuruvavGlobalSearch::refreshPanel()
{
    if (!m_panel)
        return;
    const GlobalSearchPanel::State state = m_loading ? GlobalSearchPanel::State::Loading
                                           : m_error ? GlobalSearchPanel::State::Error
                                                     : GlobalSearchPanel::State::Results;
    m_panel->showState(state, m_results);
    const QRect field(m_field->mapTo(window(), QPoint(0, 0)), m_field->size());
    m_panel->placeUnder(field);
}

bool DuruvavGlobalSearch::onKey(int key)
{
    if (key == Qt::Key_Escape) {
        clear();
        return true;
    }
    if (m_results.isEmpty() || !isPanelShown())
        return false;
    const int count = int(m_results.size());
    const int current = m_panel->highlighted();
    switch (key) {
    case Qt::Key_Down:
        m_panel->setHighlighted((current + 1) % count);
        return true;
    case Qt::Key_Up:
        m_panel->setHighlighted((current - 1 + count) % count);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        open(std::clamp(current, 0, count - 1));
        return true;
    default:
        return false;
    }
}

void DuruvavGlobalSearch::open(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    const shared::GlobalSearchHit hit = m_results.at(index);
    clear();
    m_field->input()->clearFocus();
    if (m_options.onOpen)
        m_options.onOpen(hit);
}

void DuruvavGlobalSearch::clear()
{
    m_field->setText(QString());
    m_results.clear();
    m_loading = false;
    m_error = false;
    close();
}

void DuruvavGlobalSearch::close()
{
    m_debounce->stop();
    qApp->removeEventFilter(this);
    if (m_panel)
        m_panel->hide();
}

bool DuruvavGlobalSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field->input() && event->type() == QEvent::KeyPress) {
        if (onKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    // A press anywhere but the panel and the box closes the panel; the text stays.
    if (event->type() == QEvent::MouseButtonPress && isPanelShown()) {
        auto *target = qobject_cast<QWidget *>(watched);
        if (target && !(m_panel->isAncestorOf(target) || target == m_panel ||
                        isAncestorOf(target) || target == this))
            close();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brisq::app
