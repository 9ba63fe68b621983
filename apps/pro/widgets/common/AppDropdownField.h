#pragma once

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace brisq::app {

// A labelled dropdown in the look of the kit's text field: the upper-cased label above, a box
// 50 high (corners 6, one-pixel border, danger while a message shows) with an optional
// leading icon and the choice, the validation message under it. Choosing reports the value;
// without a change action the field is disabled.
class AppDropdownField : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QVariant value;
        QString text;
    };
    struct Options {
        QString label;
        QList<Entry> entries;
        std::optional<QVariant> value;
        QString hint;
        Glyph leadingIcon;
        std::function<QString(const std::optional<QVariant> &)> validator;
        std::function<void(const QVariant &)> onChanged;
        int menuMaxHeight = 260;
    };

    explicit AppDropdownField(Options options, QWidget *parent = nullptr);

    std::optional<QVariant> value() const;
    void setValue(const std::optional<QVariant> &value);
    // Runs the validator and shows its message; once it ran, every new choice runs it again.
    bool validate();
    QString errorText() const { return m_error; }
    QComboBox *comboBox() const { return m_combo; }

Q_SIGNALS:
    void changed(const QVariant &value);

private:
    void applyStyle();
    void recheck();

    Options m_options;
    QString m_error;
    bool m_checked = false; // validate() ran: the message follows the choice
    QLabel *m_label;
    QWidget *m_box;
    QComboBox *m_combo;
    QLabel *m_errorLabel;
};

} // namespace brisq::app
