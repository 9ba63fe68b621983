#pragma once

#include "shared_lib/theme/ImageFocus.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace brisq::app {

// A circular profile photo (twice the radius across) on a background colour. The photo comes
// from its link through the image cache, fitted to cover the circle and aligned on the focus
// point the link carries (link#focus=x,y). With no link, or while and when the photo cannot
// be had, the fallback widget shows instead (nothing when there is none); no error is shown.
class FramedAvatar : public QWidget {
    Q_OBJECT
public:
    FramedAvatar(const QString &link, int radius, const QColor &background,
                 QWidget *fallback = nullptr, QWidget *parent = nullptr);

    void setLink(const QString &link);
    QString link() const { return m_link; }
    bool hasPhoto() const { return !m_photo.isNull(); }
    bool isShowingFallback() const { return m_fallback && m_fallback->isVisible(); }
    shared::ImageAlignment alignment() const { return shared::ImageFocus::alignmentOf(m_link); }
    // Completes once the current link has been tried (at once when it is empty).
    QCoro::Task<void> loaded();

    // The part of an image that covers a box when aligned on a focus point: the image scaled
    // to cover, the overflow split by the alignment (−1 keeps the left or top edge).
    static QRectF coverSource(const QSizeF &image, const QSizeF &box,
                              shared::ImageAlignment alignment);

    QSize sizeHint() const override { return {2 * m_radius, 2 * m_radius}; }

Q_SIGNALS:
    void finishedLoading();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load(QString link, quint64 generation);
    void showFallback(bool show);

    QString m_link;
    int m_radius;
    QColor m_background;
    QPointer<QWidget> m_fallback;
    QImage m_photo;
    quint64 m_generation = 0;
    bool m_loading = false;
};

} // namespace brisq::app
