#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

namespace brisq::app {

// The heading of a list section (st::sectionRule): the label upper-cased in the mono label
// face, 12 of space, a one-pixel rule filling the rest of the width and, when given, 12 of
// space and the trailing widget.
class SectionRule : public QWidget {
    Q_OBJECT
public:
    explicit SectionRule(const QString &label, QWidget *trailing = nullptr,
                         QWidget *parent = nullptr,
                         const st::SectionRuleStyle &style = st::sectionRule);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QWidget *trailing() const { return m_trailing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int trailingSpace() const;

    const st::SectionRuleStyle *m_style;
    QString m_label;
    QWidget *m_trailing;
};

} // namespace brisq::app
