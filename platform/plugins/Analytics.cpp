/*
 * Static helpers that strip null parameters: a value is null when its QVariant is invalid or
 * reports isNull(), and withoutNulls copies every other entry unchanged.
 */
#include "platform/plugins/Analytics.h"

namespace brisq::platform {

bool Analytics::isNullParameter(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QVariantMap Analytics::withoutNulls(const QVariantMap &parameters)
{
    QVariantMap out;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (!isNullParameter(it.value()))
            out.insert(it.key(), it.value());
    }
    return out;
}

} // namespace brisq::platform
