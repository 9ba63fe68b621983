#pragma once

// The phone directory's segment filter: a bottom sheet with "Tous" and the three segments,
// each with its count, the current choice marked.
#include "shared_lib/clients/ClientDirectory.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>

#include <optional>

namespace brisq::app::clients {

struct SegmentChoice {
    std::optional<shared::ClientSegment> segment; // none: every segment ("Tous")
};

class SegmentSheet : public QWidget {
    Q_OBJECT
public:
    SegmentSheet(const QMap<shared::ClientSegment, int> &counts, int total,
                 std::optional<shared::ClientSegment> current, QWidget *parent = nullptr);

    // What a closing result means; none for a sheet dismissed without a choice.
    static std::optional<SegmentChoice> choiceOf(const QVariant &result);
};

// Shows the sheet over the anchor; none when it was dismissed.
QCoro::Task<std::optional<SegmentChoice>> chooseSegment(QWidget *anchor,
                                                        QMap<shared::ClientSegment, int> counts,
                                                        int total,
                                                        std::optional<shared::ClientSegment> current);

} // namespace brisq::app::clients
