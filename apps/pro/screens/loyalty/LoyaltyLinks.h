#pragma once

// The loyalty screens the loyalty dashboard and the loyalty block open, and the client segments
// block the dashboard embeds, made in one place so both reach them alike.
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace brisq::app::loyalty {

// Pushes the page on the navigator holding `context` and waits until it is closed; nothing
// without a navigator.
QCoro::Task<void> openLoyaltySettings(QWidget *context);
QCoro::Task<void> openClientPoints(QWidget *context, QString proId);

// The client segments block for the salon over the period (whole salon, first tab); none when
// it cannot be made.
QWidget *clientSegmentsBlock(const QString &proId, const shared::DateTimeRange &range);

} // namespace brisq::app::loyalty
