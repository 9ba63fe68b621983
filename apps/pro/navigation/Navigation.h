#pragma once

// How a screen opens another: navigation::open(from, destination). What each destination
// shows is defined once, by the composition root (apps/pro/main/Destinations), in the
// process's Destinations; screens never see it.
//
//   navigation::show(this, to::AppointmentCard{id});
//   const to::ReactivationSettings settings{proId}; // named: docs/coroutines.md
//   const QVariant saved = co_await navigation::open(this, settings);
//
// The task resolves with the answer of what was opened (the value its page was popped with or
// its layer finished with), with no value when it was closed otherwise or when nothing could
// be opened from `from`.
#include "apps/pro/navigation/Block.h"
#include "apps/pro/navigation/Destination.h"

#include <QCoroTask>
#include <QVariant>

#include <array>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace brisq::app::navigation {

namespace detail {
// The position of Kind among the destination's alternatives.
template <typename Kind, typename Variant>
struct KindIndex;
template <typename Kind, typename... Kinds>
struct KindIndex<Kind, std::variant<Kinds...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<Kind, Kinds>...};
        for (std::size_t i = 0; i < sizeof...(Kinds); ++i) {
            if (matches[i])
                return i;
        }
        return sizeof...(Kinds);
    }();
    static_assert(value < sizeof...(Kinds), "not a kind of destination");
};
} // namespace detail

// One opener per kind of destination. `from` is only read before the opener's first
// suspension (it may go while the opened page shows).
class Destinations {
public:
    template <typename Kind>
    using Opener = std::function<QCoro::Task<QVariant>(QWidget *from, Kind destination)>;

    template <typename Kind>
    void define(Opener<Kind> opener)
    {
        m_openers[detail::KindIndex<Kind, to::Destination>::value] =
            [opener = std::move(opener)](QWidget *from, const to::Destination &destination) {
                return opener(from, std::get<Kind>(destination));
            };
    }

    bool defines(const to::Destination &destination) const
    {
        return bool(m_openers[destination.index()]);
    }

    // A kind nobody defined is a programming error: logged, nothing opens, no value.
    QCoro::Task<QVariant> open(QWidget *from, const to::Destination &destination) const;

private:
    using AnyOpener =
        std::function<QCoro::Task<QVariant>(QWidget *from, const to::Destination &)>;
    std::array<AnyOpener, std::variant_size_v<to::Destination>> m_openers;
};

// The process's destinations, filled once at start by the composition root.
Destinations &destinations();

// The makers of the embedded blocks, set once at start by the composition root. The block is
// made without a parent; the screen places it.
struct BlockMakers {
    std::function<blocks::ClientSegmentsBlock *(blocks::ClientSegments)> clientSegments;
    std::function<blocks::LoyaltyBlock *(blocks::Loyalty)> loyalty;
    std::function<blocks::ReviewCardBlock *(blocks::ReviewCard)> reviewCard;
    std::function<blocks::ServicesBlock *(blocks::Services)> services;
};
BlockMakers &blockMakers();

// A block nobody can make is a programming error: logged, and none is made (the screen shows
// the rest of its page).
blocks::ClientSegmentsBlock *embed(blocks::ClientSegments block);
blocks::LoyaltyBlock *embed(blocks::Loyalty block);
blocks::ReviewCardBlock *embed(blocks::ReviewCard block);
blocks::ServicesBlock *embed(blocks::Services block);

QCoro::Task<QVariant> open(QWidget *from, to::Destination destination);
// The same, for a caller that does not wait for the answer.
void show(QWidget *from, to::Destination destination);
// Whether anything opens for that kind of destination: an entry leading there is offered only
// then (a screen shown alone, as in the gallery, has none).
bool canOpen(const to::Destination &destination);

} // namespace brisq::app::navigation
