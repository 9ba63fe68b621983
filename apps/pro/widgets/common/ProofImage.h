#pragma once

// The client's proof of payment: a picture cropped to fill its box, which opens the viewer when
// tapped, and the viewer itself (on black, fitted, zoomed with the wheel and moved by dragging).
#include <QImage>
#include <QString>
#include <QWidget>

class QGraphicsView;

namespace brisq::app {

class ProofImage : public QWidget {
    Q_OBJECT
public:
    explicit ProofImage(QString link, QWidget *parent = nullptr);

    QString link() const { return m_link; }
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_link;
    QImage m_image;
};

class ProofViewer : public QWidget {
    Q_OBJECT
public:
    explicit ProofViewer(QString link, QWidget *parent = nullptr);
    QGraphicsView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QGraphicsView *m_view;
    QWidget *m_close;
};

// Shows the viewer over the window until it is closed.
void viewProofImage(const QWidget *anchor, const QString &link);

} // namespace brisq::app
