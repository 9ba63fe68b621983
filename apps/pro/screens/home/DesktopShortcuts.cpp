/*
 * Binds the workspace's keyboard shortcuts as QShortcuts on the scope widget, each forwarding to
 * one function of ShortcutActions. Each shortcut except Ctrl+N goes in m_always and shares one
 * on/off state. Ctrl+N also needs mayAddAppointment. refresh sets these states from mayAct and
 * runs on every focus change. Each activation checks mayAct again before acting.
 */
#include "apps/pro/screens/home/DesktopShortcuts.h"

#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace brisq::app {

DesktopShortcuts::DesktopShortcuts(QWidget *scope, ShortcutActions actions)
    : QObject(scope)
    , m_scope(scope)
    , m_actions(std::move(actions))
{
    // Five sections, each bound twice, because a keypad digit arrives with KeypadModifier and
    // would not match Ctrl plus the plain digit.
    for (int index = 0; index < 5; ++index) {
        const auto select = [this, index] { m_actions.selectSection(index); };
        const auto digit = Qt::Key(Qt::Key_1 + index);
        m_always.append(bind(QKeyCombination(Qt::ControlModifier, digit), select));
        m_always.append(
            bind(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, digit), select));
    }
    m_always.append(bind(Qt::CTRL | Qt::Key_F, [this] { m_actions.findClients(); }));
    m_always.append(bind(Qt::CTRL | Qt::Key_Comma, [this] { m_actions.openSettings(); }));
    const auto refreshScreen = [this] { m_actions.refreshScreen(); };
    m_always.append(bind(QKeyCombination(Qt::Key_F5), refreshScreen));
    m_always.append(bind(Qt::CTRL | Qt::Key_R, refreshScreen));
    // Kept apart from m_always because refresh enables it only when mayAddAppointment also holds.
    // The handler asks again at the key press.
    m_newAppointment = bind(Qt::CTRL | Qt::Key_N, [this] {
        if (m_actions.mayAddAppointment())
            m_actions.newAppointment();
    });
    // The focus moving into a layer (or a native popup) is what switches the shortcuts off.
    connect(qApp, &QApplication::focusChanged, this, &DesktopShortcuts::refresh);
    // Sets the first enabled states at once, before any focus change has fired.
    refresh();
}

QShortcut *DesktopShortcuts::bind(QKeyCombination keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(keys), m_scope);
    // Fires whenever the scope's window is active, whichever child has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    // Holding the keys down triggers the action once, not repeatedly.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [this, action = std::move(action)] {
        // Checked again at the key press: the focus may have moved without a signal yet.
        if (mayAct())
            action();
    });
    return shortcut;
}

bool DesktopShortcuts::mayAct() const
{
    return m_actions.active() && !ui::Presenter::modalHoldsFocus();
}

void DesktopShortcuts::refresh()
{
    const bool on = mayAct();
    for (QShortcut *shortcut : std::as_const(m_always))
        shortcut->setEnabled(on);
    // Ctrl+N is on only if the general shortcuts are on and the user may add an appointment.
    m_newAppointment->setEnabled(on && m_actions.mayAddAppointment());
}

QString DesktopShortcuts::label(Qt::Key key)
{
    // NativeText writes the modifier the platform's way, e.g. "⌘1" on macOS and "Ctrl+1"
    // elsewhere.
    return QKeySequence(Qt::CTRL | key).toString(QKeySequence::NativeText);
}

QString DesktopShortcuts::tabLabel(int index)
{
    return label(Qt::Key(Qt::Key_1 + index));
}

QString DesktopShortcuts::settingsLabel()
{
    return label(Qt::Key_Comma);
}

} // namespace brisq::app
