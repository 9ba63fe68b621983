#pragma once

#include <QVariantMap>
#include <QWidget>

class QPushButton;

namespace brisq::app::services {

class DragHandle;

// One service of the list: the drag handle, the name, "duration · price", the description
// when it has one, and the edit and delete buttons.
class ServiceTile : public QWidget {
    Q_OBJECT
public:
    explicit ServiceTile(const QVariantMap &service, QWidget *parent = nullptr);

    DragHandle *handle() const { return m_handle; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DragHandle *m_handle;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

} // namespace brisq::app::services
