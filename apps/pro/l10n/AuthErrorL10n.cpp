/*
 * Maps an authentication error code to a message in the given catalogue's language. It uses a
 * fixed table of code, French and Spanish triples and a linear search. A code not in the table
 * gets a generic retry message.
 */
#include "apps/pro/l10n/AuthErrorL10n.h"

namespace brisq::app {

QString AuthErrorL10n::authError(const AppLocalizations &l10n, const QString &code)
{
    struct Entry {
        const char *code;
        const char *fr;
        const char *es;
    };
    // Texts are UTF-8 byte strings, so each one is decoded with fromUtf8 only when its code
    // matches.
    static const Entry entries[] = {
        {"email_exists", "Cet e-mail est déjà utilisé.", "Este correo electrónico ya está en uso."},
        {"invalid_credentials", "Email ou mot de passe incorrect.",
         "Correo o contraseña incorrectos."},
        {"email_not_confirmed", "E-mail non confirmé. Vérifiez votre boîte mail.",
         "Correo no confirmado. Revisa tu bandeja de entrada."},
        {"weak_password", "Le mot de passe doit contenir au moins 6 caractères.",
         "La contraseña debe tener al menos 6 caracteres."},
        {"rate_limit", "Trop de tentatives. Veuillez réessayer plus tard.",
         "Demasiados intentos. Inténtalo de nuevo más tarde."},
        {"network", "Vérifiez votre connexion internet.", "Revisa tu conexión a internet."},
        {"server_error",
         "Le service est momentanément indisponible. Réessayez dans quelques minutes.",
         "El servicio no está disponible por el momento. Inténtalo de nuevo en unos minutos."},
    };
    for (const auto &entry : entries) {
        // An exact, case-sensitive comparison: "Rate_Limit" does not match "rate_limit".
        if (code == QLatin1String(entry.code))
            return l10n.pick(QString::fromUtf8(entry.fr), QString::fromUtf8(entry.es));
    }
    // Any unmatched code, the empty one included, lands here.
    return l10n.pick(QStringLiteral("Une erreur est survenue. Veuillez réessayer."),
                     QStringLiteral("Ocurrió un error. Inténtalo de nuevo."));
}

} // namespace brisq::app
