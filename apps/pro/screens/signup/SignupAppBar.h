#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace brisq::app {

class DuruvavIconButton;

// The bar over the sign-up pages: a back button ("Retour" / "Volver") and the title
// "Inscription Pro" / "Registro Pro", closed by a one-pixel line.
class SignupAppBar : public QWidget {
    Q_OBJECT
public:
    explicit SignupAppBar(std::function<void()> onBack, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {480, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DuruvavIconButton *m_back;
    QLabel *m_title;
};

} // namespace brisq::app
