#pragma once

// The confirmation of a cancellation asked on the card: a refund warning when the deposit was
// validated, the question (which cancellation, for an appointment of a repeated series), and
// the reason the client will read, required: the confirming buttons wait for a reason that is
// not blank. The layer closes with a CancelChoice, or nothing for "Non".
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

namespace brisq::app {

class DuruvavButton;
class DuruvavTextField;

struct CancelChoice {
    bool withFollowing = false; // this appointment and the following ones of its series
    QString reason;             // trimmed
};

class CancelDialog : public QWidget {
    Q_OBJECT
public:
    // depositWarning: the refund owed, when the deposit was validated.
    CancelDialog(bool recurring, std::optional<QString> depositWarning, QWidget *parent = nullptr);

    DuruvavTextField *reasonField() const { return m_reason; }
    DuruvavButton *keepButton() const { return m_keep; }
    DuruvavButton *cancelOneButton() const { return m_one; }
    DuruvavButton *cancelFollowingButton() const { return m_following; } // null unless recurring

private:
    void finishWith(bool withFollowing);
    void reasonChanged();

    DuruvavTextField *m_reason;
    DuruvavButton *m_keep;
    DuruvavButton *m_one;
    DuruvavButton *m_following = nullptr;
};

// The refund warning of an appointment whose deposit of `amount` was validated.
QString refundWarningText(const QString &amount, const QString &phone);

} // namespace brisq::app

Q_DECLARE_METATYPE(brisq::app::CancelChoice)
