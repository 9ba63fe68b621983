#pragma once

#include "shared_lib/profile/ProfileForm.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace brisq::app {
class DuruvavIconButton;
class DuruvavSunMark;
class DuruvavTextField;
} // namespace brisq::app

namespace brisq::app::profile {

// The salon's position: a pin and "Position enregistrée" with the coordinates (5 decimals), or
// "Aucune position GPS"; on the right a small loader while locating, otherwise the buttons to
// type the coordinates and to take the machine's position.
class PositionBlock : public QWidget {
    Q_OBJECT
public:
    explicit PositionBlock(QWidget *parent = nullptr);

    void setPosition(const std::optional<shared::SalonPosition> &position);
    void setLocating(bool locating);
    QString coordinatesText() const;
    DuruvavIconButton *enterButton() const { return m_enter; }
    DuruvavIconButton *locateButton() const { return m_locate; }

Q_SIGNALS:
    void enterRequested();
    void locateRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    std::optional<shared::SalonPosition> m_position;
    QWidget *m_pin;
    QLabel *m_title;
    QLabel *m_detail;
    DuruvavSunMark *m_loader;
    DuruvavIconButton *m_enter;
    DuruvavIconButton *m_locate;
};

// Asks for a latitude and a longitude; closes its layer with a QPointF (latitude, longitude)
// once both are valid, or with nothing when cancelled.
class CoordinatesDialog : public QWidget {
    Q_OBJECT
public:
    explicit CoordinatesDialog(const std::optional<shared::SalonPosition> &current,
                               QWidget *parent = nullptr);

    DuruvavTextField *latitudeField() const { return m_latitude; }
    DuruvavTextField *longitudeField() const { return m_longitude; }
    void confirm();

private:
    DuruvavTextField *m_latitude;
    DuruvavTextField *m_longitude;
};

} // namespace brisq::app::profile
