#pragma once

#include "apps/pro/theme/ColorPickerStyles.h"

#include <QCoroTask>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace brisq::app {

class DuruvavButton;
class DuruvavSegmented;
class DuruvavTextField;
class HueValuePicker;
class MaterialPalettePicker;

// The application's one colour chooser, a bottom sheet: recommended shades, the material
// palette, or a free colour (hexadecimal code, red/green/blue values, or a saturation-value
// area over a hue strip). It warns when the text the caller draws on the colour would read
// poorly (contrast below 4.5) without blocking the choice. A field being typed in is never
// rewritten by a change made elsewhere.
class FullColorPickerSheet : public QWidget {
    Q_OBJECT
public:
    enum class Section { Recommended, Palette, Custom };

    // Opens the sheet over the context's overlay area. The chosen colour on "Enregistrer" /
    // "Guardar" (opaque when it came from the fields, as it was from a shade or the palette);
    // nothing on "Annuler" / "Cancelar", a tap outside or Escape. `recommended` must hold a
    // colour when `initial` is none.
    static QCoro::Task<std::optional<QColor>> open(QWidget *context, QColor textColor,
                                                   std::optional<QColor> initial,
                                                   QList<QColor> recommended, QString caption);
    // When the text drawn on a colour follows the colour: the caller's own rule of when a colour
    // reads poorly, so the sheet warns exactly where the caller does.
    using ReadsPoorly = std::function<bool(const QColor &)>;
    static QCoro::Task<std::optional<QColor>> open(QWidget *context, ReadsPoorly readsPoorly,
                                                   std::optional<QColor> initial,
                                                   QList<QColor> recommended, QString caption);

    FullColorPickerSheet(const QColor &textColor, const std::optional<QColor> &initial,
                         const QList<QColor> &recommended, const QString &caption,
                         QWidget *parent = nullptr,
                         const st::ColorPickerStyle &style = st::colorPicker);
    ~FullColorPickerSheet() override;

    // The sheet's height in an overlay area of the given height: the area less 24, at least
    // 320 and at most 0.85 of it.
    static int heightFor(int areaHeight, const st::ColorPickerStyle &style = st::colorPicker);
    // Keeps the sheet's height following the area's.
    void followArea(QWidget *area);

    QColor color() const { return m_color; }
    Section section() const { return m_section; }
    void selectSection(Section section);
    bool isEditing() const { return m_editing; }
    bool warningShown() const;
    // Replaces the contrast check against the fixed text colour.
    void setReadsPoorly(ReadsPoorly readsPoorly);

    DuruvavSegmented *sections() const { return m_sections; }
    QList<QWidget *> recommendedSwatches() const { return m_swatches; }
    MaterialPalettePicker *palette() const { return m_palette; }
    HueValuePicker *hueValuePicker() const { return m_picker; }
    DuruvavTextField *hexField() const { return m_hex; }
    DuruvavTextField *channelField(int index) const { return m_channels.value(index); }
    DuruvavButton *hideKeyboardButton() const { return m_hideKeyboard; }
    DuruvavButton *saveButton() const { return m_save; }
    DuruvavButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRecommended(const QString &caption);
    QWidget *buildCustom();
    void setColor(const QColor &color);
    void onHexEdited(const QString &text);
    void onChannelEdited(int channel, const QString &text);
    void followFocus();
    void refreshFields();
    void refreshWarning();

    const st::ColorPickerStyle *m_style;
    ReadsPoorly m_readsPoorly;
    QColor m_color;
    Section m_section = Section::Custom;
    bool m_editing = false;
    QList<QColor> m_recommended;

    QWidget *m_heading = nullptr;
    QWidget *m_warning = nullptr;
    DuruvavSegmented *m_sections = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_swatches;
    MaterialPalettePicker *m_palette = nullptr;
    DuruvavTextField *m_hex = nullptr;
    QList<DuruvavTextField *> m_channels;
    DuruvavButton *m_hideKeyboard = nullptr;
    QStackedWidget *m_freeArea = nullptr;
    HueValuePicker *m_picker = nullptr;
    QWidget *m_preview = nullptr;
    DuruvavButton *m_cancel = nullptr;
    DuruvavButton *m_save = nullptr;
    QPointer<QWidget> m_area;
};

} // namespace brisq::app
