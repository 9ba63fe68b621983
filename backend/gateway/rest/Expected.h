/*
 * Holds either a T or the RestError that prevented it in one variant; the non-explicit
 * constructors let a function return a plain T or a RestError directly. Calling value() on an
 * error, or error() on a value, throws std::bad_variant_access.
 */
#pragma once

#include "backend/gateway/rest/RestError.h"

#include <utility>
#include <variant>

namespace brisq::server::rest {

// A value or the RestError that prevented it.
template <typename T> class Expected {
public:
    Expected(T value)
        : m_state(std::move(value))
    {
    }
    Expected(RestError error)
        : m_state(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(m_state); }
    T &value() & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }
    const RestError &error() const { return std::get<RestError>(m_state); }

private:
    std::variant<T, RestError> m_state;
};

} // namespace brisq::server::rest
