#include "platform/ui/OverlayHost.h"

#include "platform/ui/Layer.h"
#include "platform/ui/SnackBarQueue.h"

#include <QApplication>
#include <QEvent>

namespace brisq::ui {

namespace {

const char *const kHostName = "brisqOverlayHost";

OverlayHost *hostOn(const QWidget *widget)
{
    return widget->findChild<OverlayHost *>(QString::fromLatin1(kHostName),
                                            Qt::FindDirectChildrenOnly);
}

// Keeps the keyboard focus inside the top layer of every host: a widget under a layer that
// gets the focus (a click that slipped through, code calling setFocus) hands it back.
class FocusKeeper : public QObject {
public:
    static void ensureInstalled()
    {
        static FocusKeeper *keeper = nullptr;
        if (!keeper) {
            keeper = new FocusKeeper(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || m_redirecting || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            OverlayHost *host = hostOn(w);
            if (!host)
                continue;
            Layer *top = host->topLayer();
            if (!top || top == widget || top->isAncestorOf(widget))
                return false;
            if (host->snackBars()->contains(widget))
                return false;
            m_redirecting = true;
            top->setFocus(Qt::OtherFocusReason);
            m_redirecting = false;
            return false;
        }
        return false;
    }

private:
    using QObject::QObject;
    bool m_redirecting = false;
};

} // namespace

OverlayHost::OverlayHost(QWidget *area)
    : QObject(area)
    , m_area(area)
    , m_snackBars(new SnackBarQueue(area, this))
{
    setObjectName(QString::fromLatin1(kHostName));
    area->installEventFilter(this);
    FocusKeeper::ensureInstalled();
}

OverlayHost *OverlayHost::install(QWidget *area)
{
    if (OverlayHost *existing = hostOn(area))
        return existing;
    return new OverlayHost(area);
}

OverlayHost *OverlayHost::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (OverlayHost *host = hostOn(w))
            return host;
    }
    return nullptr;
}

OverlayHost *OverlayHost::rootOf(const QWidget *widget)
{
    OverlayHost *root = nullptr;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (OverlayHost *host = hostOn(w))
            root = host;
    }
    return root;
}

QList<Layer *> OverlayHost::layers() const
{
    QList<Layer *> out;
    for (const auto &layer : m_layers) {
        if (layer && !layer->isFinished())
            out.append(layer);
    }
    return out;
}

Layer *OverlayHost::topLayer() const
{
    const auto all = layers();
    return all.isEmpty() ? nullptr : all.last();
}

void OverlayHost::open(Layer *layer)
{
    Q_ASSERT(layer);
    if (layer->parentWidget() != m_area)
        layer->setParent(m_area);
    m_layers.append(layer);
    connect(layer, &Layer::finished, this, [this, layer]() { forget(layer); });
    connect(layer, &QObject::destroyed, this, [this]() { m_layers.removeAll(nullptr); });
    layer->setGeometry(m_area->rect());
    layer->relayout();
    layer->show();
    restack();
    layer->takeFocus();
}

void OverlayHost::forget(Layer *layer)
{
    m_layers.removeAll(layer);
}

void OverlayHost::restack()
{
    m_restacking = true;
    for (const auto &layer : std::as_const(m_layers)) {
        if (layer)
            layer->raise();
    }
    m_snackBars->raise();
    m_restacking = false;
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area) {
        switch (event->type()) {
        case QEvent::Resize:
            for (const auto &layer : std::as_const(m_layers)) {
                if (layer)
                    layer->setGeometry(m_area->rect());
            }
            m_snackBars->relayout();
            break;
        case QEvent::ChildAdded:
            // A widget added to the area later would cover the layers: keep them on top.
            if (!m_restacking)
                restack();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OverlayHost::modalHoldsFocus()
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return true;
    const Layer *layer = Layer::of(QApplication::focusWidget());
    return layer && !layer->isFinished() && layer->kind() != LayerKind::Panel;
}

} // namespace brisq::ui
