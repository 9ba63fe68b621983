#include "platform/ui/WheelNeedsFocus.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace brisq::ui {

namespace {

bool isValueField(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

bool holdsFocus(const QWidget *field)
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == field || field->isAncestorOf(focused));
}

// The viewport of the scroll area around the widget, in its window; null when none.
QWidget *scrollingViewport(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
            return area->viewport();
        if (up->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void WheelNeedsFocus::install()
{
    static WheelNeedsFocus *filter = nullptr;
    if (!filter) {
        filter = new WheelNeedsFocus(qApp);
        qApp->installEventFilter(filter);
    }
}

QWidget *WheelNeedsFocus::valueField(QWidget *widget)
{
    for (QWidget *up = widget; up; up = up->parentWidget()) {
        if (isValueField(up))
            return up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

bool WheelNeedsFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Polish) {
        // Qt's drop-downs take the focus from the wheel by default (Qt::WheelFocus).
        if (isValueField(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    QWidget *field = valueField(widget);
    if (!field || holdsFocus(field))
        return false;
    // The field does not see the turn; the area around it scrolls as if the field were not
    // there.
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (QWidget *viewport = scrollingViewport(field)) {
        QWheelEvent passed(viewport->mapFromGlobal(wheel->globalPosition()),
                           wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(),
                           wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(viewport, &passed);
    }
    wheel->accept();
    return true;
}

} // namespace brisq::ui
