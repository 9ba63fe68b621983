#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace brisq::app {
class DuruvavField;
class DuruvavGhostButton;
class DuruvavActionButton;
} // namespace brisq::app

namespace brisq::app::profile {

// The change-password dialog's content: the current password, the new one and its
// confirmation (hidden while the eye of the last field is closed, for all three), the error
// under them, "Annuler" (closes with false) and "Enregistrer". The form's checks run first;
// then the current password is checked again by the backend and the new one is set, and the
// dialog closes with true. While the backend works both buttons are off and a spinner stands
// in for "Enregistrer". Nothing typed is logged.
class ChangePasswordDialog : public QWidget {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(QWidget *parent = nullptr);

    // Shows the dialog and, after a successful change, the snack bar "Mot de passe modifié
    // avec succès" over the context's overlay area.
    static QCoro::Task<void> run(QWidget *context);

    DuruvavField *currentField() const { return m_current; }
    DuruvavField *newField() const { return m_new; }
    DuruvavField *confirmationField() const { return m_confirmation; }
    QString errorText() const;
    bool isBusy() const { return m_busy; }
    bool passwordsHidden() const { return m_hidden; }

    QCoro::Task<void> submit();

private:
    void setBusy(bool busy);
    void setError(const QString &text);
    void setHidden(bool hidden);

    bool m_busy = false;
    bool m_hidden = true;
    DuruvavField *m_current;
    DuruvavField *m_new;
    DuruvavField *m_confirmation;
    QLabel *m_error;
    DuruvavGhostButton *m_cancel;
    QStackedWidget *m_saveSlot;
    DuruvavActionButton *m_save;
};

} // namespace brisq::app::profile
