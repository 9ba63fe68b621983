#pragma once

#include <QWidget>

#include <functional>

namespace brisq::app {

// The page a workspace entry opens until its screen lands: the entry's title and "Bientôt
// disponible" / "Próximamente", centred on the surface colour. The title is asked again on
// every paint, so it follows the language.
class ComingPage : public QWidget {
    Q_OBJECT
public:
    explicit ComingPage(std::function<QString()> title, QWidget *parent = nullptr);

    QString title() const { return m_title(); }
    static QString comingText();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QString()> m_title;
};

} // namespace brisq::app
