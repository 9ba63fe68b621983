#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app::services {

class ReorderableColumn;

// The order of the named groups, edited by dragging on a copy: "Enregistrer" closes with the
// new order, any other way of closing changes nothing.
class GroupOrderSheet : public QWidget {
    Q_OBJECT
public:
    explicit GroupOrderSheet(QStringList groups, QWidget *parent = nullptr);

    // Opens the sheet: the saved order, or none.
    static QCoro::Task<std::optional<QStringList>> ask(QWidget *context, QStringList groups);

    const QStringList &groups() const { return m_groups; }
    ReorderableColumn *column() const { return m_column; }
    DuruvavButton *saveButton() const { return m_save; }
    void move(int from, int to);

private:
    void renderLines();

    QStringList m_groups;
    ReorderableColumn *m_column;
    DuruvavButton *m_save;
};

} // namespace brisq::app::services
