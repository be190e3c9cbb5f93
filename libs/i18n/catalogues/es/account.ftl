### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (en inglés)
# Name of the terms of use, as a link.
legal-terms = Condiciones de uso
# Name of the privacy policy, as a link.
legal-privacy = Política de privacidad

## Recovery-code entry

recovery-code-ready = Parece correcto: elige Desbloquear.
recovery-code-keep-going = Sigue escribiendo
recovery-code-bad-char = Revisa el carácter resaltado
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] Este carácter
   *[no] «{ $char }»
}, el { $place ->
    [1] primer
    [2] segundo
    [3] tercer
   *[4] cuarto
} carácter del grupo { $group }, no se usa en los códigos del kit de recuperación.
recovery-code-maybe-v = Quizá sea una V.
recovery-code-checksum = Algo no cuadra: revisa cada grupo
recovery-code-checksum-detail = Uno de los caracteres no coincide con tu kit de recuperación.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = Son { $count } caracteres; un código tiene { $max }
recovery-code-too-long-detail = Comprueba si sobra algún carácter.

## The update card

update-ready-title = Orvane { $version } está listo
update-ready-text = Reinicia para actualizar. Tus tareas se quedan como están.
update-restart = Reiniciar para actualizar
update-later = Más tarde
update-ok = Aceptar
update-installing-title = Instalando la actualización…
update-installing-text = Orvane se reinicia en un momento.
update-checking = Buscando actualizaciones…
update-downloading = Descargando Orvane { $version }…
update-status-up-to-date = Orvane está al día.
update-status-signed-out = Inicia sesión para buscar actualizaciones.
update-status-check-failed = No se pudieron buscar actualizaciones.
update-status-check-offline = No se pudieron buscar actualizaciones. Revisa tu conexión e inténtalo de nuevo.
update-status-download-failed = No se pudo descargar Orvane { $version }. Se volverá a intentar más tarde.
update-status-install-failed = No se pudo instalar Orvane { $version }. Inténtalo más tarde.
