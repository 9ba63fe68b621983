#pragma once

#include <QVariantMap>
#include <QWidget>

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app::staff {

// One member of the staff list: the framed photo (or the initials) with the "inactif" badge of
// an inactive member, the name and role badge, the bio on one line, and the edit and archive
// buttons, one above the other.
class StaffLine : public QWidget {
    Q_OBJECT
public:
    explicit StaffLine(QVariantMap member, QWidget *parent = nullptr);

    const QVariantMap &member() const { return m_member; }
    QString memberId() const;
    // The name shown: the member's full name, or "Employé" / "Empleado".
    QString displayName() const;
    // The name the archive dialog and its notice use: the full name, or "cet employé" /
    // "este/a empleado/a".
    QString archiveName() const;
    bool showsInactiveBadge() const;
    DuruvavButton *editButton() const { return m_edit; }
    DuruvavButton *archiveButton() const { return m_archive; }

Q_SIGNALS:
    void editRequested();
    void archiveRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantMap m_member;
    QWidget *m_inactive = nullptr;
    DuruvavButton *m_edit;
    DuruvavButton *m_archive;
};

} // namespace brisq::app::staff
