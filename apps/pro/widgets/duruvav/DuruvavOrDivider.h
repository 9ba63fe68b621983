#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

namespace brisq::app {

// A thin line, the word "ou" / "o" in the language in force, a thin line: between the main
// action and the other way out of an authentication screen (st::orDivider).
//
//   column->addWidget(new DuruvavOrDivider);
class DuruvavOrDivider : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavOrDivider(QWidget *parent = nullptr,
                              const st::OrDividerStyle &style = st::orDivider);

    QString word() const { return m_word; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::OrDividerStyle *m_style;
    QString m_word;
};

} // namespace brisq::app
