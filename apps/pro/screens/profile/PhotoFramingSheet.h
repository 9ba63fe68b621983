#pragma once

#include "shared_lib/theme/ImageFocus.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace brisq::app {
class DuruvavButton;
class FocusedImage;
} // namespace brisq::app

namespace brisq::app::profile {

// "Ajuster le cadrage": the user drags the picture inside a frame to choose the part clients
// see. Shared by the profile's photos (a circle) and the gallery (16:11 with softened corners).
class PhotoFramingSheet : public QWidget {
    Q_OBJECT
public:
    // The chosen focus on "Enregistrer" / "Guardar"; none on "Annuler" / "Cancelar" or when
    // dismissed. It starts from the link's own focus.
    static QCoro::Task<std::optional<shared::ImageAlignment>>
    show(QWidget *context, QString link, double aspectRatio = 16.0 / 11.0, bool circle = false);

    PhotoFramingSheet(const QString &link, double aspectRatio, bool circle,
                      QWidget *parent = nullptr);

    FocusedImage *frame() const { return m_frame; }
    DuruvavButton *centreButton() const { return m_centre; }
    DuruvavButton *cancelButton() const { return m_cancel; }
    DuruvavButton *saveButton() const { return m_save; }

private:
    FocusedImage *m_frame;
    DuruvavButton *m_centre;
    DuruvavButton *m_cancel;
    DuruvavButton *m_save;
};

} // namespace brisq::app::profile
