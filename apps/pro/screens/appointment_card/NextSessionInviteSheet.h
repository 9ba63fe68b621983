#pragma once

// The sheet that prepares the invitation to the next session of a course: the price fixed now
// (required, a comma read as a point), the session's length, a note for the client and the
// first day the client may book (optional, from tomorrow to a year ahead). Closes with an
// InviteChoice, or nothing.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace brisq::app {

class AppDropdownField;
class DuruvavButton;
class DuruvavTextField;

struct InviteChoice {
    double price = 0;
    int durationMinutes = 0;
    std::optional<QString> note; // trimmed; none when empty
    std::optional<QDate> notBookableBefore;
};

class NextSessionInviteSheet : public QWidget {
    Q_OBJECT
public:
    NextSessionInviteSheet(int sessionNumber, int totalSessions, int defaultDuration,
                           QWidget *parent = nullptr);

    QString title() const { return m_titleText; }
    DuruvavTextField *priceField() const { return m_price; }
    AppDropdownField *durationField() const { return m_duration; }
    DuruvavTextField *noteField() const { return m_note; }
    DuruvavButton *sendButton() const { return m_send; }
    int duration() const { return m_minutes; }
    std::optional<QDate> notBookableBefore() const { return m_from; }
    void setNotBookableBefore(std::optional<QDate> day);

    void submit();

private:
    void pickDate();
    void showDate();

    QString m_titleText;
    int m_minutes;
    std::optional<QDate> m_from;
    DuruvavTextField *m_price;
    AppDropdownField *m_duration;
    DuruvavTextField *m_note;
    QLabel *m_dateValue;
    DuruvavButton *m_clearDate;
    DuruvavButton *m_send;
};

} // namespace brisq::app

Q_DECLARE_METATYPE(brisq::app::InviteChoice)
