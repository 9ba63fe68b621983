#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/tour/CoachMarkStep.h"

#include <QWidget>

class QLabel;

namespace brisq::app {

class CoachButton;
class CoachProgressDots;

// The card of one step: the icon in its disc, the title, the body, the progress dots and the
// footer ("Passer" except on the last step, then "Suivant", or "Compris" on the last step).
// Anchored (compact footer, dots beside the buttons) or centred (dots above a full footer),
// as its style says. The card only reports the buttons; the tour decides what they do.
class CoachMarkCard : public QWidget {
    Q_OBJECT
public:
    CoachMarkCard(const st::CoachCardStyle &style, const CoachMarkStep &step, int index,
                  int count, QWidget *parent = nullptr);

    const st::CoachCardStyle &style() const { return m_style; }
    bool isLastStep() const { return m_last; }

Q_SIGNALS:
    void nextClicked();
    void skipClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *makeFooter(int index, int count);
    void applyColors();

    const st::CoachCardStyle &m_style;
    CoachMarkStep m_step;
    bool m_last;
    QLabel *m_title = nullptr;
    QLabel *m_body = nullptr;
};

} // namespace brisq::app
