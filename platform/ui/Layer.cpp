#include "platform/ui/Layer.h"

#include "platform/ui/LeaveGuard.h"
#include "platform/ui/UiTheme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brisq::ui {

Layer::Layer(LayerKind kind, QWidget *content, QWidget *area)
    : QWidget(area)
    , m_kind(kind)
    , m_content(content)
    , m_panel(new LayerPanel(this))
    , m_panelLayout(new QVBoxLayout(m_panel))
{
    setFocusPolicy(Qt::StrongFocus);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);
    if (content) {
        m_panelLayout->addWidget(content);
        // Content that deletes itself closes its layer.
        connect(content, &QObject::destroyed, this, [this]() { finish({}); });
    }
    connect(UiTheme::instance(), &UiTheme::changed, this, qOverload<>(&QWidget::update));
}

Layer::~Layer()
{
    if (m_content)
        disconnect(m_content, nullptr, this, nullptr);
    m_result.complete({});
}

void Layer::finish(const QVariant &result)
{
    if (m_result.isCompleted())
        return;
    m_result.complete(result);
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    if (hadFocus && m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    Q_EMIT finished(result);
    deleteLater();
}

void Layer::requestDismiss()
{
    if (m_dismissible)
        requestClose();
}

void Layer::requestClose()
{
    if (m_dismissing || isFinished())
        return;
    dismissFlow(QPointer<Layer>(this));
}

QCoro::Task<> Layer::dismissFlow(QPointer<Layer> self)
{
    self->m_dismissing = true;
    const bool allowed = co_await LeaveGuard::allowsLeaving(self->m_content);
    if (!self)
        co_return;
    self->m_dismissing = false;
    if (allowed)
        self->finish({});
}

Layer *Layer::of(const QWidget *widget)
{
    for (auto *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<Layer *>(w))
            return layer;
    }
    return nullptr;
}

void Layer::relayout()
{
    const QRect target = panelGeometry(rect());
    if (m_panel->geometry() != target)
        m_panel->setGeometry(target);
}

QColor Layer::scrimColor() const
{
    return UiTheme::style().scrim;
}

void Layer::paintEvent(QPaintEvent *)
{
    const QColor scrim = scrimColor();
    if (scrim.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), scrim);
}

void Layer::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        requestDismiss();
    event->accept();
}

void Layer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        requestDismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Layer::focusNextPrevChild(bool next)
{
    // Tab and Backtab cycle through the layer's own widgets only.
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            chain.append(w);
    }
    if (chain.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    const qsizetype current = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (current < 0)
        target = next ? 0 : chain.size() - 1;
    else
        target = (current + (next ? 1 : chain.size() - 1)) % chain.size();
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Layer::event(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        relayout();
    return QWidget::event(event);
}

void Layer::takeFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        m_previousFocus = focused;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

} // namespace brisq::ui
