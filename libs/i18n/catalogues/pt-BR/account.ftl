### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (em inglês)
# Name of the terms of use, as a link.
legal-terms = Termos de uso
# Name of the privacy policy, as a link.
legal-privacy = Política de privacidade

## Recovery-code entry

recovery-code-ready = Parece certo — escolha Desbloquear.
recovery-code-keep-going = Continue digitando
recovery-code-bad-char = Confira o caractere destacado
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] Este caractere
   *[no] “{ $char }”
}, o { $place ->
    [1] primeiro
    [2] segundo
    [3] terceiro
   *[4] quarto
} caractere do grupo { $group }, não é usado nos códigos do kit de recuperação.
recovery-code-maybe-v = Talvez seja um V.
recovery-code-checksum = Isso não parece certo — confira cada grupo
recovery-code-checksum-detail = Um dos caracteres não corresponde ao seu kit de recuperação.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = São { $count } caracteres — um código tem { $max }
recovery-code-too-long-detail = Veja se há um caractere a mais.
