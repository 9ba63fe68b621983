/*
 * Converts saved styles between the loose QVariant shape read from JSON and typed presets, and
 * back. listFromJson drops every element fromMap rejects, so one malformed entry does not lose the
 * others. listToJson writes each preset with toMap under the same two keys fromMap reads.
 */
#include "shared_lib/sharing/ShareStylePreset.h"

namespace brisq::shared {

namespace {
const QString kName = QStringLiteral("name");
const QString kOptions = QStringLiteral("options");
} // namespace

std::optional<ShareStylePreset> ShareStylePreset::fromMap(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const QVariant name = map.value(kName);
    const QVariant options = map.value(kOptions);
    // Types are checked, not converted: a name stored as a number or an options value that is a
    // list rejects the element.
    if (name.typeId() != QMetaType::QString || options.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // The trimmed name is what is kept, so a name saved with surrounding spaces comes back without
    // them after a round trip.
    const QString trimmed = name.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return ShareStylePreset{trimmed, AvailabilityShareOptions::fromMap(options.toMap())};
}

QVariantMap ShareStylePreset::toMap() const
{
    return {{kName, name}, {kOptions, options.toMap()}};
}

QList<ShareStylePreset> ShareStylePreset::listFromJson(const QVariant &value)
{
    QList<ShareStylePreset> presets;
    // Null or any non-list value gives an empty list, the same as a column that was never written.
    if (value.typeId() != QMetaType::QVariantList)
        return presets;
    for (const QVariant &element : value.toList()) {
        // Rejected elements are skipped in place, so the survivors keep their stored order.
        if (std::optional<ShareStylePreset> preset = fromMap(element))
            presets.append(std::move(*preset));
    }
    return presets;
}

QVariantList ShareStylePreset::listToJson(const QList<ShareStylePreset> &presets)
{
    QVariantList list;
    list.reserve(presets.size());
    for (const ShareStylePreset &preset : presets)
        list.append(preset.toMap());
    return list;
}

} // namespace brisq::shared
