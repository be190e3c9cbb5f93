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

## The update card

update-ready-title = Orvane { $version } está pronto
update-ready-text = Reinicie para atualizar. Suas tarefas continuam como estão.
update-restart = Reiniciar para atualizar
update-later = Mais tarde
update-ok = OK
update-installing-title = Instalando a atualização…
update-installing-text = O Orvane reinicia em instantes.
update-checking = Procurando atualizações…
update-downloading = Baixando o Orvane { $version }…
update-status-up-to-date = O Orvane está atualizado.
update-status-signed-out = Entre na sua conta para procurar atualizações.
update-status-check-failed = Não foi possível procurar atualizações.
update-status-check-offline = Não foi possível procurar atualizações. Verifique sua conexão e tente de novo.
update-status-download-failed = Não foi possível baixar o Orvane { $version }. Uma nova tentativa será feita mais tarde.
update-status-install-failed = Não foi possível instalar o Orvane { $version }. Tente mais tarde.
