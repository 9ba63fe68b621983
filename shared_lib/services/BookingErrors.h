#pragma once

// The refusals of a booking the user can be told about. They carry nothing but their kind;
// what() is the backend's marker of the kind, for the failure log.
#include <QString>

#include <exception>
#include <stdexcept>

namespace brisq::backend {
class RestError;
}

namespace brisq::shared {

// The start time is already taken for that person (a live claim, a booking found on the
// re-check, or the backend's "slot_taken").
class SlotTakenException : public std::exception {
public:
    const char *what() const noexcept override { return "slot_taken"; }
};

// The backend refused the appointment: the group slot has no place left.
class GroupSlotFullException : public std::exception {
public:
    const char *what() const noexcept override { return "group_slot_full"; }
};

// The backend refused the appointment: this client already holds a place in the group slot.
class GroupAlreadyBookedException : public std::exception {
public:
    const char *what() const noexcept override { return "group_already_booked"; }
};

// A call whose argument cannot be used; nothing was written. what() is the code
// ("invalid_pro_id"), name() the argument's name, value() what was given.
class BookingArgumentError : public std::invalid_argument {
public:
    BookingArgumentError(const QString &code, QString name, QString value)
        : std::invalid_argument(code.toStdString())
        , m_name(std::move(name))
        , m_value(std::move(value))
    {
    }
    const QString &name() const { return m_name; }
    const QString &value() const { return m_value; }

private:
    QString m_name;
    QString m_value;
};

// The appointment is in a state the operation does not allow; nothing was written. kind()
// says which; what() is its code ("price_not_set", "discount_not_allowed_on_loyalty_reward").
class BookingStateError : public std::logic_error {
public:
    enum class Kind {
        PriceNotSet,             // no price to take a discount from
        DiscountOnLoyaltyReward, // a loyalty reward takes no discount
    };
    explicit BookingStateError(Kind kind)
        : std::logic_error(kind == Kind::PriceNotSet ? "price_not_set"
                                                     : "discount_not_allowed_on_loyalty_reward")
        , m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The backend changed no row of the appointment: it is gone, or row security does not let the
// signed-in professional change it. Nothing was written. what() is "appointment_not_changed".
class AppointmentNotChangedError : public std::runtime_error {
public:
    AppointmentNotChangedError()
        : std::runtime_error("appointment_not_changed")
    {
    }
};

// No appointment of that id could be read: it was deleted, or never was. Nothing was written.
// what() is "appointment_gone".
class AppointmentGoneError : public std::runtime_error {
public:
    AppointmentGoneError()
        : std::runtime_error("appointment_gone")
    {
    }
};

// Someone settled the deposit first: the proof was already validated or refused, or the refund
// already recorded. Nothing was written and nobody was told. what() is the code
// ("prepayment_already_decided", "refund_already_recorded").
class DepositAlreadySettledError : public std::runtime_error {
public:
    enum class Kind { Decision, Refund };
    explicit DepositAlreadySettledError(Kind kind)
        : std::runtime_error(kind == Kind::Decision ? "prepayment_already_decided"
                                                    : "refund_already_recorded")
        , m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Throws the typed refusal behind the backend's marker in a refused write of an appointment
// (a new one, or a move, a service or status change that would hold a taken time); returns
// when the error carries none.
void throwBookingRefusal(const backend::RestError &error);

} // namespace brisq::shared
