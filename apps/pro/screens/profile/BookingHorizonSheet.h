#pragma once

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace brisq::app {
class DuruvavButton;
}

namespace brisq::app::profile {

// The owner's booking horizon: the last day clients may book, chosen with the presets of 1, 3
// and 6 months, a date picker (today to 1,095 days ahead) or "Pas de limite", and written on
// "Enregistrer". The sheet closes once the write succeeded; a failed write is told in a snack
// bar (the failure's text alone) and the sheet stays open with the choice, so nothing chosen
// is lost. Any other way out discards the choice.
class BookingHorizonSheet : public QWidget {
    Q_OBJECT
public:
    using Horizon = std::optional<QDate>;
    // Writes the horizon; the default writes the signed-in user's row (ProfileService).
    using Saver = std::function<QCoro::Task<void>(Horizon)>;

    BookingHorizonSheet(Horizon current, QDate today, Saver saver = {}, QWidget *parent = nullptr);

    // Shows the sheet over the context's overlay area; the horizon written, or nothing when the
    // sheet was closed without a successful save.
    static QCoro::Task<std::optional<Horizon>> open(QWidget *context, Horizon current,
                                                     Saver saver = {});

    const Horizon &selection() const { return m_selection; }
    bool isSaving() const { return m_saving; }
    QString selectionText() const;

    void choosePreset(int months);
    void chooseNoLimit();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> save();

Q_SIGNALS:
    void saveFailed(const QString &text);

private:
    void showSelection();

    Horizon m_selection;
    QDate m_today;
    Saver m_saver;
    bool m_saving = false;
    QLabel *m_selectionLabel;
    DuruvavButton *m_save;
};

} // namespace brisq::app::profile
