#pragma once

#include "shared_lib/profile/ProfileForm.h"
#include "shared_lib/theme/BrandColors.h"

#include <QImage>
#include <QVariantList>
#include <QWidget>

#include <optional>

namespace brisq::app::profile {

// A small replica of the salon's page as clients see it, by day or at night, drawn from the
// editor's form as it is typed (never written): cover, name, tagline, address, rating, tabs,
// presentation, address card, two sample services (the featured one first) and the booking bar
// in the accent, its text in the colour put on the accent.
class SalonPagePreview : public QWidget {
    Q_OBJECT
public:
    // What the preview shows, with the placeholders of empty texts applied.
    struct Content {
        QString name;
        QString tagline;
        QString address;
        QString description;
        QString firstService; // the featured service's name, else the sample name
        bool featured = false;
        QColor accent;
        shared::BrandAmbiance ambiance;
        QString coverLink; // the first gallery picture as loaded; empty: a gradient
        bool night = false;
    };

    static Content contentOf(const shared::ProfileForm &form,
                             const std::optional<QVariantList> &services, bool night);

    explicit SalonPagePreview(bool night, QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadCover(const QString &link);

    Content m_content;
    QImage m_cover;
    QString m_coverLink;
    quint64 m_generation = 0;
};

} // namespace brisq::app::profile
