#pragma once

#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareStylePreset.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QSlider;

namespace brisq::app {

class AvailabilityShareCard;
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavSwitchRow;
class DuruvavTextField;
class ShareColorTile;
class ShareTile;

// The designer of the shared availability image: template, format, decoration, colours, font,
// texts and switches over a live preview of the card, and the saved styles. It edits a copy of
// the options: nothing is stored until "Valider" / "Validar", which waits for the save and
// closes the sheet only once it is stored (a refused save says so and keeps the sheet open).
// Saved styles are stored as soon as they change; a refused store puts the previous list
// back. Tour "shareCustomization".
class ShareCustomizationSheet : public QWidget {
    Q_OBJECT
public:
    // Each answers true once stored; false when the store failed (the caller logs it).
    using SaveOptions = std::function<QCoro::Task<bool>(shared::AvailabilityShareOptions)>;
    using SavePresets = std::function<QCoro::Task<bool>(QList<shared::ShareStylePreset>)>;

    struct Setup {
        shared::AvailabilityShareOptions options;
        QByteArray logo;                   // the salon photo; none hides the photo switch
        std::optional<QColor> brandAccent; // the pro's brand colour
        QList<shared::ShareStylePreset> presets;
        SaveOptions saveOptions;
        SavePresets savePresets;
    };

    enum class ColorField { Primary, Text, Slots, Decor, DecorSecondary };

    explicit ShareCustomizationSheet(Setup setup, QWidget *parent = nullptr);

    // Opens the sheet over the context's overlay area (92 % of its height, 65 % to 98 %).
    static ShareCustomizationSheet *open(QWidget *context, Setup setup);

    const shared::AvailabilityShareOptions &options() const { return m_options; }
    const QList<shared::ShareStylePreset> &presets() const { return m_presets; }
    bool isSavingPreset() const { return m_savingPreset; }

    // Every change replaces the options by a changed copy and redraws the preview.
    void change(const shared::AvailabilityShareOptions::Changes &changes);
    // The template with its own primary and text colours; the other colours stay.
    void selectTemplate(const QString &id);
    // The colour picker for the field; no answer changes nothing.
    QCoro::Task<void> pickColor(ColorField field);
    // Back to the automatic colour (slots, decoration, contrast).
    void resetColor(ColorField field);
    // The brand colour as primary, its readable ink as text; a message without one.
    void applyBrandColors();

    // Asks a name and stores the current design as a new style (at most 12).
    QCoro::Task<void> saveCurrentAsPreset();
    // Shows the list at once and stores it; false (previous list back, message) when refused.
    QCoro::Task<bool> commitPresets(QList<shared::ShareStylePreset> presets);
    // The style's options, whole, become the design; nothing is stored.
    void applyPreset(int index);
    // Asks, then stores the list without the style.
    QCoro::Task<void> deletePreset(int index);
    // Stores the design and closes the sheet once it is stored.
    QCoro::Task<void> validate();

    AvailabilityShareCard *preview() const { return m_preview; }
    ShareTile *templateTile(const QString &id) const { return m_templateTiles.value(id); }
    ShareTile *formatTile(const QString &id) const { return m_formatTiles.value(id); }
    ShareTile *decorationTile(const QString &id) const { return m_decorationTiles.value(id); }
    ShareTile *fontTile(const QString &id) const { return m_fontTiles.value(id); }
    QList<ShareTile *> presetTiles() const { return m_presetTiles; }
    ShareColorTile *colorTile(ColorField field) const;
    DuruvavTextField *headerField() const { return m_header; }
    DuruvavTextField *footerField() const { return m_footer; }
    DuruvavSwitchRow *logoSwitch() const { return m_logoSwitch; }
    DuruvavButton *saveStyleButton() const { return m_saveStyle; }
    DuruvavButton *validateButton() const { return m_validate; }
    DuruvavButton *cancelButton() const { return m_cancel; }
    QSlider *intensitySlider() const { return m_intensity; }
    CoachMarkTour *tour() const { return m_tour; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildControls();
    QWidget *buildFormats(QWidget *parent);
    QWidget *buildPresets(QWidget *parent);
    QWidget *buildTemplates(QWidget *parent);
    QWidget *buildDecorations(QWidget *parent);
    QWidget *buildColors(QWidget *parent);
    QWidget *buildFonts(QWidget *parent);
    QWidget *buildTexts(QWidget *parent);
    QWidget *buildSwitches(QWidget *parent);
    QWidget *buildBottomBar();
    ShareColorTile *addColorTile(ColorField field, QWidget *parent);
    void render();
    void renderPresets();
    void setPresets(const QList<shared::ShareStylePreset> &presets);
    QList<CoachMarkStep> tourSteps();

    Setup m_setup;
    shared::AvailabilityShareOptions m_options;
    QList<shared::ShareStylePreset> m_presets;
    bool m_savingPreset = false;
    bool m_validating = false;

    AvailabilityShareCard *m_preview = nullptr;
    QHash<QString, ShareTile *> m_templateTiles;
    QHash<QString, ShareTile *> m_formatTiles;
    QHash<QString, ShareTile *> m_decorationTiles;
    QHash<QString, ShareTile *> m_fontTiles;
    QList<ShareTile *> m_presetTiles;
    QHash<int, ShareColorTile *> m_colorTiles;
    QLabel *m_formatLine = nullptr;
    QWidget *m_presetRow = nullptr;
    QHBoxLayout *m_presetLayout = nullptr;
    QSlider *m_intensity = nullptr;
    DuruvavButton *m_intensityReset = nullptr;
    DuruvavTextField *m_header = nullptr;
    DuruvavTextField *m_footer = nullptr;
    DuruvavSwitchRow *m_nameSwitch = nullptr;
    DuruvavSwitchRow *m_logoSwitch = nullptr;
    DuruvavSwitchRow *m_serviceSwitch = nullptr;
    DuruvavSwitchRow *m_bookingSwitch = nullptr;
    DuruvavButton *m_saveStyle = nullptr;
    DuruvavButton *m_validate = nullptr;
    DuruvavButton *m_cancel = nullptr;
    QWidget *m_templateList = nullptr;
    QWidget *m_formatList = nullptr;
    QWidget *m_colorBlock = nullptr;
    QWidget *m_textBlock = nullptr;
    QWidget *m_switchBlock = nullptr;
    QWidget *m_presetBlock = nullptr;
    CoachMarkTour *m_tour = nullptr;
};

} // namespace brisq::app
