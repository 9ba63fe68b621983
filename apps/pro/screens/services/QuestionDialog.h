#pragma once

#include "shared_lib/catalogue/ServiceDraft.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace brisq::app {
class AppDropdownField;
class DuruvavSwitchRow;
class DuruvavTextField;
class FlowLayout;
} // namespace brisq::app

namespace brisq::app::services {

// The dialog of one question of the questionnaire: its text, the kind of answer, whether an
// answer is required and, for multiple choice, the options (chips, each removable; "Ajouter
// une option" asks for one). A new question needs its text; an edited one keeps its id and may
// be left without text.
class QuestionDialog : public QWidget {
    Q_OBJECT
public:
    // existing: the question edited; none for a new question.
    explicit QuestionDialog(std::optional<shared::ServiceQuestion> existing,
                            QWidget *parent = nullptr);

    // Opens the dialog: the question as it should be stored, or none when cancelled.
    static QCoro::Task<std::optional<shared::ServiceQuestion>>
    ask(QWidget *context, std::optional<shared::ServiceQuestion> existing);

    DuruvavTextField *textField() const { return m_text; }
    AppDropdownField *typeField() const { return m_type; }
    DuruvavSwitchRow *requiredSwitch() const { return m_required; }
    QPushButton *addOptionButton() const { return m_addOption; }
    QPushButton *confirmButton() const { return m_confirm; }
    const shared::ServiceQuestion &question() const { return m_question; }

    // The options editor's action: asks for an option and appends a non-empty one.
    QCoro::Task<void> addOption();

private:
    void renderOptions();
    void confirm();

    bool m_isNew;
    shared::ServiceQuestion m_question;
    DuruvavTextField *m_text;
    AppDropdownField *m_type;
    DuruvavSwitchRow *m_required;
    QWidget *m_optionsBlock;
    QWidget *m_chips;
    FlowLayout *m_chipFlow;
    QPushButton *m_addOption;
    QPushButton *m_confirm;
};

} // namespace brisq::app::services
