#pragma once

// The bar of a pushed page: the back button, which pops the page's navigator, and the title
// centred in the app-bar face, with room after it as wide as the button so it stays centred.
// Both follow the language in force.
//
//   layout->addLayout(backTitleBar(this, [] { return recordTitle(); }, st::clientRecord.barMargins,
//                                  QStringLiteral("clientRecordBack")));
#include <QMargins>
#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace brisq::app {

QHBoxLayout *backTitleBar(QWidget *page, std::function<QString()> title,
                          const QMargins &margins, const QString &backName);

} // namespace brisq::app
