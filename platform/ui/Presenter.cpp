#include "platform/ui/Presenter.h"

#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/OverlayHost.h"

#include <QDebug>

namespace brisq::ui {

namespace {

QCoro::Task<QVariant> awaitSlot(ResultSlot slot)
{
    co_return co_await slot;
}

QCoro::Task<QVariant> noValue()
{
    co_return QVariant();
}

QCoro::Task<bool> asBool(QCoro::Task<QVariant> task)
{
    const QVariant result = co_await std::move(task);
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

QCoro::Task<std::optional<QString>> asText(QCoro::Task<QVariant> task)
{
    const QVariant result = co_await std::move(task);
    if (result.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return result.toString();
}

template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

} // namespace

Presenter::Presenter(const QWidget *anchor)
    : m_host(OverlayHost::of(anchor))
{
    if (!m_host)
        qWarning() << "Presenter: the widget is not inside an overlay area";
}

QCoro::Task<QVariant> Presenter::present(Layer *layer) const
{
    m_host->open(layer);
    return awaitSlot(layer->resultSlot());
}

QCoro::Task<QVariant> Presenter::showSheet(QWidget *content, SheetOptions options) const
{
    if (!m_host) {
        delete content;
        return noValue();
    }
    return present(new BottomSheet(content, options, m_host->area()));
}

QCoro::Task<QVariant> Presenter::showDialog(QWidget *content, DialogOptions options) const
{
    if (!m_host) {
        delete content;
        return noValue();
    }
    return present(new DialogLayer(content, options, m_host->area()));
}

QCoro::Task<bool> Presenter::confirm(ConfirmRequest request) const
{
    if (const auto answer = DialogTestHooks::takeConfirmAnswer(request))
        return ready(*answer);
    DialogOptions options;
    options.dismissible = request.dismissible;
    return asBool(showDialog(makeConfirmContent(request), options));
}

QCoro::Task<std::optional<QString>> Presenter::input(InputRequest request) const
{
    if (const auto answer = DialogTestHooks::takeInputAnswer(request))
        return ready(*answer);
    DialogOptions options;
    options.dismissible = request.dismissible;
    return asText(showDialog(makeInputContent(request), options));
}

QCoro::Task<QVariant> Presenter::showPopup(QWidget *content, const QWidget *anchor,
                                           PopupOptions options) const
{
    if (!m_host) {
        delete content;
        return noValue();
    }
    if (anchor) {
        const QPoint topLeft = m_host->area()->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0)));
        options.anchor = QRect(topLeft, anchor->size());
    }
    return present(new PopupLayer(content, options, m_host->area()));
}

QCoro::Task<QVariant> Presenter::showPanel(QWidget *content, PanelOptions options) const
{
    if (!m_host) {
        delete content;
        return noValue();
    }
    return present(new SidePanel(content, options, m_host->area()));
}

void Presenter::showSnackBar(const SnackBar &bar) const
{
    OverlayHost *root = m_host ? OverlayHost::rootOf(m_host->area()) : nullptr;
    if (!root) {
        qWarning().noquote() << "Presenter: no overlay area for the snack bar" << bar.text;
        return;
    }
    root->snackBars()->enqueue(bar);
}

void Presenter::showSnackBar(const QString &text, SnackTone tone) const
{
    SnackBar bar;
    bar.text = text;
    bar.tone = tone;
    showSnackBar(bar);
}

bool Presenter::modalHoldsFocus()
{
    return OverlayHost::modalHoldsFocus();
}

} // namespace brisq::ui
