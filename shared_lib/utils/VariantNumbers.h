#pragma once

#include <QVariant>

#include <cmath>

namespace brisq::shared {

// Whether a value read from JSON (or given by code) is a number: an integer or a floating
// point, never a text, a boolean or null.
inline bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The number cut to a whole one (toward zero); the fallback when the value is no number.
inline int wholeNumberOr(const QVariant &value, int fallback)
{
    return isNumber(value) ? int(std::trunc(value.toDouble())) : fallback;
}

} // namespace brisq::shared
