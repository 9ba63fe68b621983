#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace brisq::server {

// The server's one way to report a failure: the value, or the error that prevented it.
// Success is asked for by name, `ok()`; there is no conversion to bool, so a result can never
// be read the wrong way round. `Expected<void, E>` carries no value: made empty, it is success.
// The value and the error must be of distinct types, so `return x;` always says which it is.
template <typename T, typename E> class [[nodiscard]] Expected {
    static_assert(!std::is_same_v<T, E>, "a value and an error of the same type read ambiguously");

public:
    Expected(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Expected(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_state.index() == 0; }

    // Only when ok().
    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    // Only when !ok().
    const E &error() const & { return std::get<1>(m_state); }
    E &&error() && { return std::get<1>(std::move(m_state)); }

private:
    std::variant<T, E> m_state;
};

template <typename E> class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    Expected(E error)
        : m_error(std::move(error))
    {
    }

    bool ok() const { return !m_error.has_value(); }

    // Only when !ok().
    const E &error() const & { return *m_error; }
    E &&error() && { return *std::move(m_error); }

private:
    std::optional<E> m_error;
};

} // namespace brisq::server
