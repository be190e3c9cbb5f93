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

## Account screen and panel

account-screen-label = Tu cuenta de Orvane
account-wall-sync = Tus listas, iguales en cada ordenador.
account-wall-share = Comparte una lista con quienes planificas.
account-wall-private = Cifrado antes de salir de este ordenador.
account-wall-optional = Todo lo demás funciona sin cuenta.
account-email = Correo electrónico
account-password = Contraseña
account-full-name = Nombre completo
account-password-hint = Al menos 8 caracteres.
account-sign-in-title = Iniciar sesión
account-sign-in-intro = Inicia sesión para sincronizar tus ordenadores y compartir listas.
account-sign-in = Iniciar sesión
account-signing-in = Iniciando sesión…
account-forgot = ¿Olvidaste la contraseña?
account-email-code = Envíame un código de acceso
account-sign-up-title = Crea tu cuenta
account-sign-up-intro = Una cuenta para todos tus ordenadores.
account-agree = Acepto las Condiciones del servicio y el Contrato de licencia de usuario final, y he leído la Política de privacidad.
account-news = Envíame noticias de Orvane de vez en cuando.
account-create = Crear cuenta
account-creating = Creando tu cuenta…
account-new-to-orvane = ¿Nuevo en Orvane?
account-create-link = Crea una cuenta
account-have-account = ¿Ya tienes cuenta?
account-sign-in-link = Inicia sesión
account-forgot-title = Restablece tu contraseña
account-forgot-intro = Te enviaremos un código para elegir una contraseña nueva.
account-send-code = Envíame un código
account-sending = Enviando…
account-back-to-sign-in = Volver a iniciar sesión
account-code-title = Introduce tu código
account-code-sent = Enviamos un código a { $email }.
account-code-label = Código del correo
account-verify = Verificar y continuar
account-continue = Continuar
account-checking = Comprobando…
account-resend = Enviar un código nuevo
account-new-password-title = Elige una contraseña nueva
account-new-password = Contraseña nueva
account-save-sign-in = Guardar e iniciar sesión
account-saving = Guardando…
account-delete-title = Elimina tu cuenta
account-delete-intro = No se puede deshacer.
account-delete-what-account = Se eliminan tu cuenta y lo que guarda para sincronizar y compartir.
account-delete-what-tasks = Las tareas de este ordenador no se eliminan.
account-delete-confirm-label = Escribe tu correo para confirmar
account-delete-use-code = Envíame un código en su lugar
account-delete-use-password = Usar mi contraseña en su lugar
account-delete = Eliminar cuenta
account-deleting = Eliminando…
account-back = Atrás
account-type-email-first = Escribe primero tu correo.
account-confirm-email-first = Confirma primero tu correo: enviamos un código a { $email }.
account-password-needs-code = Se probaron demasiadas contraseñas incorrectas para esta dirección, así que ahora iniciar sesión también requiere un código: enviamos uno a { $email }.
account-code-on-its-way = Hay un código en camino a { $email }.
account-exists = Ya hay una cuenta con ese correo. Inicia sesión.
account-sign-up-code-sent = Revisa tu correo: enviamos un código a { $email } para confirmarlo.
account-new-code = Hay un código nuevo en camino.
account-delete-code-sent = Hay un código en camino a tu correo.
account-deleted = Tu cuenta se eliminó.
account-panel-title = Cuenta
account-checking-account = Comprobando tu cuenta…
account-optional = La cuenta es opcional: sincroniza tus ordenadores y te deja compartir listas.
account-signed-in-as-label = Sesión iniciada como
account-version = Versión { $version }
account-updates-auto = Orvane se mantiene actualizado solo.
account-updates-installer = Las actualizaciones llegan con el instalador de tu sistema.
account-check-updates = Buscar actualizaciones
account-delete-more = Tus tareas en este ordenador se quedan.
account-use-invite = Usar un enlace de invitación
account-invite-intro = Pega el enlace de invitación que te enviaron. Orvane lo guarda y lo abre cuando inicies sesión.
account-invite-kept = Invitación guardada. Inicia sesión o crea tu cuenta para unirte.
account-terms-title = Condiciones actualizadas
account-terms-intro = Hemos actualizado las Condiciones del servicio, el Contrato de licencia y la Política de privacidad. Léelos para continuar.
account-terms-agree = Acepto las condiciones actualizadas
account-sign-out = Cerrar sesión
account-signing-out = Cerrando sesión…
account-close = Cerrar
legal-terms-short = Condiciones
legal-eula-short = Licencia
legal-privacy-short = Privacidad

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
update-status-check-failed = No se pudo buscar actualizaciones.
update-status-check-offline = No se pudieron buscar actualizaciones. Revisa tu conexión e inténtalo de nuevo.
update-status-download-failed = No se pudo descargar Orvane { $version }. Se volverá a intentar más tarde.
update-status-install-failed = No se pudo instalar Orvane { $version }. Inténtalo más tarde.
