#include "shared_lib/sharing/AvailabilityShareOptions.h"

#include "shared_lib/utils/VariantNumbers.h"

namespace brisq::shared {

namespace {

std::optional<QRgb> colorAt(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!isNumber(value))
        return std::nullopt;
    // 64-bit first: an opaque colour is above 2^31 and would not fit a signed int.
    return QRgb(quint32(value.toLongLong()));
}

std::optional<double> numberAt(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!isNumber(value))
        return std::nullopt;
    return value.toDouble();
}

QString textAt(const QVariantMap &map, const QString &key, const QString &fallback)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

bool flagAt(const QVariantMap &map, const QString &key, bool fallback)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

QVariant colorValue(QRgb color)
{
    return QVariant::fromValue(qint64(color)); // unsigned 32 bits, never negative
}

template <typename T>
std::optional<T> optionalField(bool reset, const std::optional<T> &given,
                               const std::optional<T> &current)
{
    if (reset)
        return std::nullopt;
    return given ? given : current;
}

} // namespace

AvailabilityShareOptions AvailabilityShareOptions::fromMap(const QVariantMap &map)
{
    const AvailabilityShareOptions defaults;
    AvailabilityShareOptions options;
    options.primaryColor = colorAt(map, share_key::primaryColor).value_or(defaults.primaryColor);
    options.textColor = colorAt(map, share_key::textColor).value_or(defaults.textColor);
    options.slotColor = colorAt(map, share_key::slotColor);
    options.decorColor = colorAt(map, share_key::decorColor);
    options.decorSecondaryColor = colorAt(map, share_key::decorSecondaryColor);
    options.decorIntensity = numberAt(map, share_key::decorIntensity);
    options.businessName = textAt(map, share_key::businessName, defaults.businessName);
    options.showBusinessName = flagAt(map, share_key::showBusinessName, defaults.showBusinessName);
    options.showDownloadText = flagAt(map, share_key::showDownloadText, defaults.showDownloadText);
    options.customHeader = textAt(map, share_key::customHeader, defaults.customHeader);
    options.customFooter = textAt(map, share_key::customFooter, defaults.customFooter);
    options.showServiceInfo = flagAt(map, share_key::showServiceInfo, defaults.showServiceInfo);
    options.fontFamily = textAt(map, share_key::fontFamily, defaults.fontFamily);
    options.templateId = textAt(map, share_key::templateId, defaults.templateId);
    options.format = textAt(map, share_key::format, defaults.format);
    options.showLogo = flagAt(map, share_key::showLogo, defaults.showLogo);
    options.decorationStyle = textAt(map, share_key::decorationStyle, defaults.decorationStyle);
    return options;
}

QVariantMap AvailabilityShareOptions::toMap() const
{
    QVariantMap map{
        {share_key::primaryColor, colorValue(primaryColor)},
        {share_key::textColor, colorValue(textColor)},
        {share_key::businessName, businessName},
        {share_key::showBusinessName, showBusinessName},
        {share_key::showDownloadText, showDownloadText},
        {share_key::customHeader, customHeader},
        {share_key::customFooter, customFooter},
        {share_key::showServiceInfo, showServiceInfo},
        {share_key::fontFamily, fontFamily},
        {share_key::templateId, templateId},
        {share_key::format, format},
        {share_key::showLogo, showLogo},
        {share_key::decorationStyle, decorationStyle},
    };
    if (slotColor)
        map.insert(share_key::slotColor, colorValue(*slotColor));
    if (decorColor)
        map.insert(share_key::decorColor, colorValue(*decorColor));
    if (decorSecondaryColor)
        map.insert(share_key::decorSecondaryColor, colorValue(*decorSecondaryColor));
    if (decorIntensity)
        map.insert(share_key::decorIntensity, *decorIntensity);
    return map;
}

AvailabilityShareOptions AvailabilityShareOptions::copyWith(const Changes &changes) const
{
    AvailabilityShareOptions copy = *this;
    copy.primaryColor = changes.primaryColor.value_or(primaryColor);
    copy.textColor = changes.textColor.value_or(textColor);
    copy.slotColor = optionalField(changes.resetSlotColor, changes.slotColor, slotColor);
    copy.decorColor = optionalField(changes.resetDecorColor, changes.decorColor, decorColor);
    copy.decorSecondaryColor = optionalField(changes.resetDecorSecondaryColor,
                                             changes.decorSecondaryColor, decorSecondaryColor);
    copy.decorIntensity =
        optionalField(changes.resetDecorIntensity, changes.decorIntensity, decorIntensity);
    copy.showBusinessName = changes.showBusinessName.value_or(showBusinessName);
    copy.showDownloadText = changes.showDownloadText.value_or(showDownloadText);
    copy.customHeader = changes.customHeader.value_or(customHeader);
    copy.customFooter = changes.customFooter.value_or(customFooter);
    copy.showServiceInfo = changes.showServiceInfo.value_or(showServiceInfo);
    copy.fontFamily = changes.fontFamily.value_or(fontFamily);
    copy.templateId = changes.templateId.value_or(templateId);
    copy.format = changes.format.value_or(format);
    copy.showLogo = changes.showLogo.value_or(showLogo);
    copy.decorationStyle = changes.decorationStyle.value_or(decorationStyle);
    return copy;
}

} // namespace brisq::shared
