#include "auth/code_mail_texts.hpp"

namespace orvane::server {
namespace {

enum class Language { en, es, fr, de, pt };

Language language_of(std::string_view tag) {
    auto primary = tag.substr(0, tag.find_first_of("-_"));
    auto is = [&](std::string_view code) {
        if (primary.size() != code.size()) return false;
        for (std::size_t i = 0; i < code.size(); ++i)
            if ((primary[i] | 0x20) != code[i]) return false;
        return true;
    };
    if (is("es")) return Language::es;
    if (is("fr")) return Language::fr;
    if (is("de")) return Language::de;
    if (is("pt")) return Language::pt;
    return Language::en;
}

std::string good_for(Language language, long long minutes) {
    const std::string n = std::to_string(minutes);
    const bool one = minutes == 1;
    switch (language) {
        case Language::es: return "Se puede usar una vez, en " + n + (one ? " minuto" : " minutos") + ".\n";
        case Language::fr: return "Il ne sert qu’une fois, dans les " + n + (one ? " minute" : " minutes") + ".\n";
        case Language::de: return "Er gilt einmal, innerhalb von " + n + (one ? " Minute" : " Minuten") + ".\n";
        case Language::pt: return "Ele pode ser usado uma vez, em até " + n + (one ? " minuto" : " minutos") + ".\n";
        case Language::en: break;
    }
    return "It can be used once, within " + n + (one ? " minute" : " minutes") + ".\n";
}

}  // namespace

CodeMailTexts code_mail_texts(std::string_view kind, std::string_view tag, long long minutes) {
    const Language language = language_of(tag);
    CodeMailTexts t;
    t.good_for = good_for(language, minutes);
    const int which = kind == "signup" ? 0 : kind == "recovery" ? 1 : 2;
    switch (language) {
        case Language::es: {
            static constexpr std::string_view texts[3][3] = {
                {"Tu código de confirmación de Orvane", "Tu código para confirmar esta dirección en Orvane:",
                 "Si no te registraste en Orvane, puedes ignorar este mensaje.\n"},
                {"Tu código para restablecer la contraseña de Orvane", "Tu código para elegir una nueva contraseña de Orvane:",
                 "Si no lo pediste, puedes ignorar este mensaje; tu contraseña sigue igual.\n"},
                {"Tu código de inicio de sesión de Orvane", "Tu código para iniciar sesión en Orvane:",
                 "Si no lo pediste, puedes ignorar este mensaje.\n"}};
            t.subject = texts[which][0], t.intro = texts[which][1], t.ignore = texts[which][2];
            return t;
        }
        case Language::fr: {
            static constexpr std::string_view texts[3][3] = {
                {"Votre code de confirmation Orvane", "Votre code pour confirmer cette adresse pour Orvane :",
                 "Si vous ne vous êtes pas inscrit à Orvane, vous pouvez ignorer ce message.\n"},
                {"Votre code de réinitialisation du mot de passe Orvane", "Votre code pour choisir un nouveau mot de passe Orvane :",
                 "Si vous ne l’avez pas demandé, vous pouvez ignorer ce message ; votre mot de passe reste le même.\n"},
                {"Votre code de connexion Orvane", "Votre code pour vous connecter à Orvane :",
                 "Si vous ne l’avez pas demandé, vous pouvez ignorer ce message.\n"}};
            t.subject = texts[which][0], t.intro = texts[which][1], t.ignore = texts[which][2];
            return t;
        }
        case Language::de: {
            static constexpr std::string_view texts[3][3] = {
                {"Dein Bestätigungscode für Orvane", "Dein Code, um diese Adresse für Orvane zu bestätigen:",
                 "Wenn du dich nicht bei Orvane registriert hast, kannst du diese Nachricht ignorieren.\n"},
                {"Dein Code zum Zurücksetzen deines Orvane-Passworts", "Dein Code, um ein neues Orvane-Passwort zu wählen:",
                 "Wenn du ihn nicht angefordert hast, kannst du diese Nachricht ignorieren; dein Passwort bleibt, wie es ist.\n"},
                {"Dein Anmeldecode für Orvane", "Dein Code, um dich bei Orvane anzumelden:",
                 "Wenn du ihn nicht angefordert hast, kannst du diese Nachricht ignorieren.\n"}};
            t.subject = texts[which][0], t.intro = texts[which][1], t.ignore = texts[which][2];
            return t;
        }
        case Language::pt: {
            static constexpr std::string_view texts[3][3] = {
                {"Seu código de confirmação do Orvane", "Seu código para confirmar este endereço no Orvane:",
                 "Se você não se cadastrou no Orvane, pode ignorar esta mensagem.\n"},
                {"Seu código para redefinir a senha do Orvane", "Seu código para escolher uma nova senha do Orvane:",
                 "Se você não pediu, pode ignorar esta mensagem; sua senha continua a mesma.\n"},
                {"Seu código de login do Orvane", "Seu código para entrar no Orvane:",
                 "Se você não pediu, pode ignorar esta mensagem.\n"}};
            t.subject = texts[which][0], t.intro = texts[which][1], t.ignore = texts[which][2];
            return t;
        }
        case Language::en: break;
    }
    static constexpr std::string_view texts[3][3] = {
        {"Your Orvane confirmation code", "Your code to confirm this address for Orvane:",
         "If you did not sign up for Orvane, you can ignore this message.\n"},
        {"Your Orvane password reset code", "Your code to choose a new Orvane password:",
         "If you did not ask for it, you can ignore this message; your password stays as it is.\n"},
        {"Your Orvane sign-in code", "Your code to sign in to Orvane:",
         "If you did not ask for it, you can ignore this message.\n"}};
    t.subject = texts[which][0], t.intro = texts[which][1], t.ignore = texts[which][2];
    return t;
}

}  // namespace orvane::server
