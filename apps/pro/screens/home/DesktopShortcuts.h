#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QShortcut;
class QWidget;

namespace brisq::app {

// What the workspace does for each shortcut.
struct ShortcutActions {
    std::function<void(int)> selectSection;  // 0..4
    std::function<void()> newAppointment;    // Ctrl+N
    std::function<void()> findClients;       // Ctrl+F
    std::function<void()> openSettings;      // Ctrl+comma
    std::function<void()> refreshScreen;     // F5, Ctrl+R
    std::function<bool()> active;            // the workspace is shown in its desktop layout
    std::function<bool()> mayAddAppointment; // the user is known to be the salon owner
};

// The workspace's keyboard shortcuts: Ctrl (⌘ on macOS) with 1…5 of the main row or the keypad
// selects a section, Ctrl+N adds an appointment, Ctrl+F finds a client, Ctrl+comma opens the
// profile, F5 and Ctrl+R refresh the screen shown (its RefreshButton). Each binding is its exact key set (Ctrl+Shift+2 selects nothing). A shortcut that
// may not act is switched off, so the key goes on to whatever holds the focus: while a dialog,
// sheet, popup or drop-down holds it, while the workspace is hidden or in its compact layout,
// and Ctrl+N for anyone not known to be the owner. Escape is left to the layers (the
// notifications panel, like every dismissible layer, closes on it).
class DesktopShortcuts : public QObject {
    Q_OBJECT
public:
    DesktopShortcuts(QWidget *scope, ShortcutActions actions);

    // Switches every shortcut on or off from the state of the workspace and the focus; the
    // workspace calls it when its layout, role or visibility changes.
    void refresh();

    // The key with the platform's shortcut modifier, as the platform writes it ("Ctrl+1",
    // "⌘1" on macOS).
    static QString label(Qt::Key key);
    static QString tabLabel(int index); // section 0 → Ctrl+1
    static QString settingsLabel();     // Ctrl+,

private:
    QShortcut *bind(QKeyCombination keys, std::function<void()> action);
    bool mayAct() const;

    QWidget *m_scope;
    ShortcutActions m_actions;
    QList<QShortcut *> m_always;
    QShortcut *m_newAppointment = nullptr;
};

} // namespace brisq::app
