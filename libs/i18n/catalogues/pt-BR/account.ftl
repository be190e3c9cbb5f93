### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (em inglês)
# Name of the terms of use, as a link.
legal-terms = Termos de uso
# Name of the privacy policy, as a link.
legal-privacy = Política de privacidade
