#pragma once

#include "apps/pro/widgets/share_card/ShareCardContent.h"

#include <QWidget>

namespace brisq::app {

// The share card as a widget (the customisation's live preview): one page of free slots drawn
// from its content alone, scaled to fit the widget and centred. Its natural size is the
// format's.
class AvailabilityShareCard : public QWidget {
    Q_OBJECT
public:
    explicit AvailabilityShareCard(ShareCardContent content, QWidget *parent = nullptr);

    const ShareCardContent &content() const { return m_content; }
    void setContent(ShareCardContent content);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShareCardContent m_content;
};

} // namespace brisq::app
