#pragma once

#include <QAbstractButton>

namespace brisq::app::loyalty {

// A selectable card: a title over a wrapped subtitle, an accent border when selected. A tap
// reports clicked(); the owner decides the selection.
class ChoiceCard : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceCard(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    bool m_selected = false;
};

} // namespace brisq::app::loyalty
