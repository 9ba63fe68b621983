#pragma once

// Addresses of the legal pages on the product's web site, in the user's language: French when
// the language code starts with "fr" (any case), Spanish otherwise.
//
//   QDesktopServices::openUrl(QUrl(LegalLinks::terms(QStringLiteral("fr"))));
#include <QString>

namespace brisq::shared {

class LegalLinks {
public:
    static QString terms(const QString &languageCode);
    static QString privacy(const QString &languageCode);
    static QString refund(const QString &languageCode);

private:
    static bool isFr(const QString &languageCode);
    static QString page(const QString &languageCode, const char *frPath, const char *esPath);
};

} // namespace brisq::shared
