#pragma once

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace brisq::app {

// An empty or failed list: a centred disc (80) holding the icon, the title, an optional
// message and, when there are both a label and an action, a filled button (refresh icon for
// errors, plus otherwise). Errors fill in default texts: "Oups, une erreur est survenue",
// "Vérifiez votre connexion et réessayez.", "Réessayer" (and their Spanish forms).
class EmptyState : public QWidget {
    Q_OBJECT
public:
    struct Options {
        Glyph icon;
        QString title;
        QString message;
        QString actionLabel;
        std::function<void()> onAction;
        bool error = false;
    };

    explicit EmptyState(Options options, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *actionButton() const { return m_button; } // nullptr without an action

private:
    void applyTexts();
    void applyStyle();

    Options m_options;
    QWidget *m_disc;
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_button = nullptr;
};

} // namespace brisq::app
