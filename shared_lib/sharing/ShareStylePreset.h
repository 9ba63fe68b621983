#pragma once

#include "shared_lib/sharing/AvailabilityShareOptions.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace brisq::shared {

// A saved style: a name and a copy of the options. The list is stored whole as a JSON array
// ({"name", "options"} objects).
struct ShareStylePreset {
    // The most styles a pro keeps (the customisation enforces it).
    static constexpr int kMaxCount = 12;

    QString name;
    AvailabilityShareOptions options;

    // Nothing when the value is not a map, its name trimmed is empty or missing, or its
    // "options" is not a map; otherwise the trimmed name and the options read.
    static std::optional<ShareStylePreset> fromMap(const QVariant &value);
    QVariantMap toMap() const;

    // Any value: not a list reads as none; elements that are not presets are skipped.
    static QList<ShareStylePreset> listFromJson(const QVariant &value);
    static QVariantList listToJson(const QList<ShareStylePreset> &presets);

    bool operator==(const ShareStylePreset &) const = default;
};

} // namespace brisq::shared
