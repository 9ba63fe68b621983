#include "platform/ui/TapToUnfocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brisq::ui {

void TapToUnfocus::install()
{
    static TapToUnfocus *filter = nullptr;
    if (!filter) {
        filter = new TapToUnfocus(qApp);
        qApp->installEventFilter(filter);
    }
}

bool TapToUnfocus::isTextField(const QObject *widget)
{
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return false;
}

bool TapToUnfocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isTextField(focused))
        return false;
    // The focus may sit on a field's inner editor (a spin box's line edit): take the field.
    QWidget *field = focused;
    while (field->parentWidget() && isTextField(field->parentWidget()))
        field = field->parentWidget();
    auto *target = static_cast<QWidget *>(watched);
    if (target == field || field->isAncestorOf(target))
        return false;
    // Presses inside a text edit's viewport belong to the edit.
    if (target->window() != field->window())
        return false;
    field->clearFocus();
    return false;
}

} // namespace brisq::ui
