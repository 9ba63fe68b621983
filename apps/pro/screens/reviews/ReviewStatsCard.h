#pragma once

// The dashboard's review card: how many reviews the period brought, their mean and how they
// spread over one to five stars, for the whole salon or one member. A tap anywhere opens the
// reviews page over the same period and member. It reads again when its inputs change (an
// equal set does not reload); the figures shown stay until new ones come, except after an
// error, when the loader shows again. Only the newest read may show its result. The dashboard
// embeds it as the review card block, made by the composition root.
#include "apps/pro/navigation/Block.h"
#include "shared_lib/reviews/ReviewFigures.h"

#include <QCoroTask>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace brisq::app::reviews {

class ReviewStatsCard : public blocks::ReviewCardBlock {
    Q_OBJECT
public:
    explicit ReviewStatsCard(blocks::ReviewCard inputs, QWidget *parent = nullptr);
    // Shows figures read elsewhere instead of reading them (the gallery).
    ReviewStatsCard(blocks::ReviewCard inputs, const shared::reviews::ReviewStats &shown,
                    QWidget *parent = nullptr);

    void setInputs(const blocks::ReviewCard &inputs) override;
    const blocks::ReviewCard &inputs() const override { return m_inputs; }
    QCoro::Task<void> load();

    const std::optional<shared::reviews::ReviewStats> &stats() const { return m_stats; }
    bool showsError() const { return m_error; }
    bool isLoading() const override { return m_shownGeneration != m_generation; }
    QString countText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    QCoro::Task<void> openPage();

    blocks::ReviewCard m_inputs;
    std::optional<shared::reviews::ReviewStats> m_stats;
    bool m_error = false;
    quint64 m_generation = 0;
    quint64 m_shownGeneration = 0; // the read whose answer shows
    QLabel *m_count;
    QVBoxLayout *m_body;
    QWidget *m_shown = nullptr;
};

// The count in the header: "3 avis" / "1 reseña", "3 reseñas".
QString reviewCountText(int count);

} // namespace brisq::app::reviews
