#pragma once

#include <QRgb>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// The look of a shared availability image: colours, template, font, format, texts, switches
// and decoration. A value: every change makes a new one (copyWith). Stored as JSON on the
// pro's row (toMap / fromMap); colours are 32-bit ARGB, written as unsigned integers, so a
// colour with alpha 0xFF (above 2^31) stays positive in JSON.
struct AvailabilityShareOptions {
    QRgb primaryColor = 0xFF2C2C2C; // background, start of the gradient
    QRgb textColor = 0xFFFFFFFF;    // ink of every text
    std::optional<QRgb> slotColor;           // none: derived from the template and colours
    std::optional<QRgb> decorColor;          // none: derived accent
    std::optional<QRgb> decorSecondaryColor; // none: derived
    std::optional<double> decorIntensity;    // decoration opacity factor; none: derived
    QString businessName;                    // empty: the sharing flow's name
    bool showBusinessName = true;
    bool showDownloadText = true;
    QString customHeader; // replaces the section label when not empty
    QString customFooter; // replaces the footer text when not empty
    bool showServiceInfo = true;
    QString fontFamily = QStringLiteral("sans");
    QString templateId = QStringLiteral("charcoal");
    QString format = QStringLiteral("tall");
    bool showLogo = false;
    QString decorationStyle = QStringLiteral("none");

    // Every field from its key; a key that is missing, null or of another JSON type than the
    // field's gives the default. Colours are read as 64-bit integers and keep their low 32 bits
    // (a colour written as a signed 32-bit number reads the same); identifiers are not checked
    // (the catalogues' lookups resolve them).
    static AvailabilityShareOptions fromMap(const QVariantMap &map);
    // Thirteen keys always; the four optional ones only when set (absent, never null).
    QVariantMap toMap() const;

    // What copyWith changes: each field given, or kept. The business name is never changed
    // here. A reset flag clears its optional field and wins over a value given with it.
    struct Changes {
        std::optional<QRgb> primaryColor = {};
        std::optional<QRgb> textColor = {};
        std::optional<QRgb> slotColor = {};
        std::optional<QRgb> decorColor = {};
        std::optional<QRgb> decorSecondaryColor = {};
        std::optional<double> decorIntensity = {};
        std::optional<bool> showBusinessName = {};
        std::optional<bool> showDownloadText = {};
        std::optional<QString> customHeader = {};
        std::optional<QString> customFooter = {};
        std::optional<bool> showServiceInfo = {};
        std::optional<QString> fontFamily = {};
        std::optional<QString> templateId = {};
        std::optional<QString> format = {};
        std::optional<bool> showLogo = {};
        std::optional<QString> decorationStyle = {};
        bool resetSlotColor = false;
        bool resetDecorColor = false;
        bool resetDecorSecondaryColor = false;
        bool resetDecorIntensity = false;
    };
    AvailabilityShareOptions copyWith(const Changes &changes) const;

    bool operator==(const AvailabilityShareOptions &) const = default;
};

// The JSON keys of the options, in the order of their fields.
namespace share_key {
inline const QString primaryColor = QStringLiteral("primaryColor");
inline const QString textColor = QStringLiteral("textColor");
inline const QString slotColor = QStringLiteral("slotColor");
inline const QString decorColor = QStringLiteral("decorColor");
inline const QString decorSecondaryColor = QStringLiteral("decorSecondaryColor");
inline const QString decorIntensity = QStringLiteral("decorIntensity");
inline const QString businessName = QStringLiteral("businessName");
inline const QString showBusinessName = QStringLiteral("showBusinessName");
inline const QString showDownloadText = QStringLiteral("showDownloadText");
inline const QString customHeader = QStringLiteral("customHeader");
inline const QString customFooter = QStringLiteral("customFooter");
inline const QString showServiceInfo = QStringLiteral("showServiceInfo");
inline const QString fontFamily = QStringLiteral("fontFamily");
inline const QString templateId = QStringLiteral("templateId");
inline const QString format = QStringLiteral("format");
inline const QString showLogo = QStringLiteral("showLogo");
inline const QString decorationStyle = QStringLiteral("decorationStyle");
} // namespace share_key

} // namespace brisq::shared
