#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

#include <QString>

#include <functional>

class QLabel;

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app::availability {

// One line of the unavailability lists: a title, an optional subtitle and either a bin button
// (a stored rule) or, for a shortcut, the whole row as the tap.
class RuleRow : public KitButton {
    Q_OBJECT
public:
    // With onDelete, a bin ("Supprimer" / "Eliminar"); otherwise the row itself is tappable.
    RuleRow(const QString &title, const QString &subtitle, std::function<void()> onDelete = {},
            QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    DuruvavButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    DuruvavButton *m_delete = nullptr;
};

} // namespace brisq::app::availability
