#pragma once

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QAbstractButton>
#include <QWidget>

namespace brisq::app {
class FocusedImage;
}

namespace brisq::app::profile {

// A small round button on a photo's corner: a glyph, or the busy arc while busy; on the accent
// with a ring of the surface, or on a dark veil over the picture.
class PhotoBadge : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tone { Accent, Veil };

    PhotoBadge(Glyph glyph, QWidget *parent = nullptr, Tone tone = Tone::Accent);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
    Tone m_tone;
    bool m_busy = false;
};

// One photo of the profile editor: a round 104-pixel frame showing the photo aligned on its
// focus (the icon instead without one, or when it cannot be shown), a camera badge that picks
// a new photo (the busy arc while it uploads), a crop badge that reframes it (only with a
// photo), and the label below. A tap on the frame picks too.
class PhotoUploader : public QWidget {
    Q_OBJECT
public:
    PhotoUploader(Glyph icon, const QString &label, QWidget *parent = nullptr);

    void setLink(const QString &link);
    QString link() const;
    void setBusy(bool busy);
    bool isBusy() const;

    FocusedImage *frame() const { return m_frame; }
    PhotoBadge *pickBadge() const { return m_pick; }
    PhotoBadge *frameBadge() const { return m_crop; }

Q_SIGNALS:
    void pickRequested();
    void frameRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFallback();

    FocusedImage *m_frame;
    QWidget *m_fallback;
    PhotoBadge *m_pick;
    PhotoBadge *m_crop;
};

} // namespace brisq::app::profile
