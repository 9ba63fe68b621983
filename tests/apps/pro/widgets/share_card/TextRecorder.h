#pragma once

// A paint device that keeps what was drawn on it as texts (with their font family and
// position) and a count of images, so a test can read what a painting shows.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

#include <memory>

namespace brisq::test {

struct DrawnText {
    QString text;
    QString family;
    QPointF position;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<DrawnText> &texts() const;
    QStringList strings() const;
    int images() const;
    // The first text equal to `text`, or none.
    const DrawnText *find(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

} // namespace brisq::test
