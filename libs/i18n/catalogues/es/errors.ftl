### Un mensaje por código de error: «error-» y el código en minúsculas con guiones.

-passphrase-guidance = Una buena frase de contraseña tiene cuatro o más palabras sin relación entre sí que puedas recordar.

## General

error-not-found = Ya no se puede hacer: lo que iba a cambiar ya no existe. No se cambió nada.
error-unknown = Algo salió mal ({ $code }).

## Tareas, listas, importaciones y escritorio

error-task-needs-title = Una tarea nueva necesita un título.
error-recurrence-out-of-range = Esa repetición está fuera de rango. Elige un intervalo de 1 a 365.
error-task-time-invalid = Esa hora no es válida. Usa horas y minutos, por ejemplo 14:30.
error-task-not-found = No se encontró la tarea.
error-list-icon-not-emoji = El icono de una lista debe ser un solo emoji.
error-import-too-big = Este archivo es demasiado grande para importarlo. Se pueden importar archivos de hasta { $mb } MB.
error-import-file-unreadable = Orvane no pudo leer ese archivo, así que no se importó nada. ({ $detail })
error-import-csv-unreadable = Orvane no pudo leer ese archivo CSV, así que no se importó nada. ({ $detail })
error-import-json-unreadable = Ese archivo no es un JSON que Orvane pueda leer, así que no se importó nada. ({ $detail })
error-import-wrong-format = Orvane no puede leer eso como { $format }, así que no se importó nada. ({ $detail })
error-import-no-title-column = No se encontró ninguna columna con títulos de tareas. Columnas del archivo: { $headers }
error-import-bad-date = Orvane no pudo leer la fecha «{ $value }», así que no se importó nada. ({ $detail })
error-import-failed = La importación no funcionó, así que no se importó nada. ({ $detail })
error-calendar-too-big = Este archivo de calendario es demasiado grande. Se pueden leer archivos de hasta { $mb } MB.
error-calendar-no-busy-times = Este calendario no tiene horas ocupadas en las próximas semanas.
error-calendar-no-events = No se encontraron eventos en este archivo de calendario.
error-draft-too-long = Este borrador es demasiado largo para guardarlo. Acórtalo y vuelve a intentarlo.
error-notes-too-long = Las notas pueden tener como máximo 100.000 caracteres. Acórtalas y vuelve a guardar.
error-too-many-aisles = Son demasiados pasillos. No pases de 30.
error-title-too-long = Un título puede tener como máximo 10.000 caracteres. Pasa el resto a las notas y vuelve a guardar.
error-step-too-long = Un paso puede tener como máximo 10.000 caracteres. Pasa el resto a las notas de la tarea y vuelve a guardar.
error-list-name-too-long = El nombre de una lista puede tener como máximo 1.000 caracteres. Acórtalo y vuelve a guardar.
error-group-name-too-long = El nombre de un grupo puede tener como máximo 1.000 caracteres. Acórtalo y vuelve a guardar.
error-no-webview-profile = No se encontró el perfil de navegador de la aplicación.
error-local-copy-not-recorded = No se pudo registrar la copia local. Vuelve a intentarlo.
error-sandbox-refused = Eso no está permitido en el entorno de pruebas para desarrolladores.
error-no-sign-up-page = La página de registro no está disponible en este momento.
error-feedback-unavailable = El formulario de comentarios aún no está disponible. Escríbenos a { $email }.
error-only-https = Solo se pueden abrir en el navegador páginas web seguras (https).
error-browser-windows-error = No se pudo abrir el navegador: { $error }
error-browser-not-opened = No se pudo abrir el navegador.
error-browser-opener-missing = No se pudo abrir el navegador porque falta { $opener }.
error-browser-failed = No se pudo abrir el navegador: { $reason }
error-browser-no-default = No hay ningún navegador predeterminado. Elige uno en la configuración del sistema y vuelve a intentarlo.
error-claude-not-opened = No se pudo abrir Claude. Comprueba que esté instalado y vuelve a intentarlo.
error-login-item-failed = No se pudo cambiar el inicio al iniciar sesión (código { $code }).
error-missing-db-choice = Primero elige qué hacer con la lista de tareas que falta.

## Kit de recuperación

error-kit-format-html = El kit de recuperación se guarda como página web (html).
error-kit-already-saved = Este kit ya se guardó. Para tener otra copia, copia ese archivo a una memoria USB o a una carpeta en la nube.
error-kit-folder-refused =
    { $os ->
        [macos] El kit de recuperación no se puede guardar en la carpeta de Orvane. Elige otro lugar de este Mac o una memoria USB.
        [linux] El kit de recuperación no se puede guardar en la carpeta de Orvane. Elige otro lugar de este ordenador o una memoria USB.
       *[other] El kit de recuperación no se puede guardar en la carpeta de Orvane. Elige otro lugar de este PC o una memoria USB.
    }
error-kit-not-shown = Primero muestra tu kit de recuperación.
error-kit-key-file-not-saved = Orvane no pudo guardar su archivo de claves. No se cambió nada; vuelve a intentarlo.
error-kit-code-not-created = Orvane no pudo crear un código nuevo.
error-kit-not-created = Orvane no pudo crear un kit de recuperación nuevo.
error-kit-qr-not-drawn = Orvane no pudo dibujar el código QR.
error-kit-not-saved-there = Orvane no pudo guardar el kit ahí. Prueba otra carpeta.
error-kit-wrong-group = No es exactamente eso. Revisa los 4 últimos caracteres de tu kit y vuelve a intentarlo.
error-kit-malformed-group = Escribe los 4 caracteres del último grupo de tu kit.
error-kit-create-first = Primero crea tu kit de recuperación.
error-kit-cant-check = Orvane no puede comprobar este kit. Crea un kit nuevo para proteger tus tareas.
error-not-a-kit-code = Eso no es un código de kit de recuperación.
error-wrong-kit-code = Ese código de kit de recuperación no abre estas tareas.
error-restore-needs-kit-code = Escribe el código de tu kit de recuperación para restaurar esta copia de seguridad.

## Claves nuevas y vinculación

error-keys-not-saved = No se pudieron guardar las claves nuevas. Tus claves anteriores siguen funcionando.
error-keys-no-device =
    { $os ->
        [macos] No se pueden crear claves nuevas porque el llavero de este Mac no está disponible.
        [linux] No se pueden crear claves nuevas porque no hay ningún llavero disponible en este ordenador.
       *[other] No se pueden crear claves nuevas porque Windows no puede protegerlas en este PC.
    }
error-keys-not-confirmed = Las claves nuevas no se confirmaron, así que no se cambió nada.
error-keys-unreadable = No se pudieron leer tus claves actuales. No se cambió nada.
error-keys-not-wrapped = No se pudieron proteger las claves nuevas. No se cambió nada.
error-keys-just-rotated = Tus claves se acaban de renovar. Espera un poco antes de renovarlas otra vez.
error-keys-not-created = No se pudieron crear claves nuevas. Vuelve a intentarlo.
error-keys-rotate-sync-on = Desactiva la sincronización en tus otros dispositivos antes de renovar tus claves.
error-link-bad-recovery-entry = Esa entrada del kit de recuperación no sirve para vincular este dispositivo.

## Borrado

error-erase-not-confirmed = Escribe { confirm-word-erase } para confirmar.
error-erase-wrong-folder = Orvane solo borra su propia carpeta de datos.
error-icloud-still-downloading = iCloud todavía está descargando tus datos. Espera a que termine y vuelve a intentarlo.
error-sync-waits-for-backup = La sincronización espera a que termine una copia de seguridad. Vuelve a intentarlo en un momento.
error-erase-already-erasing = Orvane ya está borrando tus datos.
error-erase-could-not-start = No se pudo empezar a borrar: { $reason }

## Windows Hello, bloqueo de la aplicación y tareas bloqueadas

error-hello-canceled =
    { $auth ->
        [touch_id] Se canceló Touch ID.
        [mac_password] Se canceló la solicitud de contraseña.
       *[windows_hello] Se canceló Windows Hello.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID no confirmó que eres tú.
        [mac_password] No se confirmó la contraseña de tu Mac.
       *[windows_hello] Windows Hello no confirmó que eres tú.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID está ocupado con otra solicitud. Vuelve a intentarlo en un momento.
        [mac_password] Hay otra solicitud de contraseña abierta. Termínala y vuelve a intentarlo.
       *[windows_hello] Windows Hello está ocupado con otra solicitud. Vuelve a intentarlo en un momento.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID no funcionó. Vuelve a intentarlo.
        [mac_password] La comprobación de la contraseña no funcionó. Vuelve a intentarlo.
       *[windows_hello] Windows Hello no funcionó. Vuelve a intentarlo.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID no está configurado en este Mac. Configúralo en Ajustes del Sistema o usa un código de acceso.
        [mac_password] Este Mac no tiene contraseña con la que confirmar. Define una en Ajustes del Sistema o usa un código de acceso.
       *[windows_hello] Windows Hello no está configurado en este PC. Configúralo en Configuración de Windows o usa un código de acceso.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Tu organización desactivó Touch ID. Usa un código de acceso.
        [mac_password] Tu organización desactivó la confirmación con contraseña. Usa un código de acceso.
       *[windows_hello] Tu organización desactivó Windows Hello. Usa un código de acceso.
    }
error-hello-not-on-pc = Este PC no puede usar Windows Hello. Usa un código de acceso.
error-hello-only-on-windows = Windows Hello solo está disponible en Windows. Usa un código de acceso.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID no respondió. Vuelve a intentarlo.
        [mac_password] La solicitud de contraseña no respondió. Vuelve a intentarlo.
       *[windows_hello] Windows Hello no respondió. Vuelve a intentarlo.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Primero confirma con Touch ID.
        [mac_password] Primero confirma con la contraseña de tu Mac.
       *[windows_hello] Primero confirma con Windows Hello.
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Para bloquear una tarea hace falta Touch ID o un código de acceso.
        [mac_password] Para bloquear una tarea hace falta la contraseña de tu Mac o un código de acceso.
       *[windows_hello] Para bloquear una tarea hace falta Windows Hello o un código de acceso.
    }
error-app-lock-idle-choice = Elige 1, 5, 15 o 60 minutos, o nunca.
error-app-lock-mode-choice = Elige si el bloqueo de la aplicación está activado o desactivado.
error-unlock-with-hello =
    { $auth ->
        [touch_id] Desbloquea Orvane con Touch ID.
        [mac_password] Desbloquea Orvane con la contraseña de tu Mac.
       *[windows_hello] Desbloquea Orvane con Windows Hello.
    }
error-app-lock-off = El bloqueo de la aplicación está desactivado.

## Código de acceso

error-passcode-too-long = Usa 128 caracteres como máximo.
error-pin-too-short = Un PIN necesita al menos 6 cifras.
error-password-too-short = Una contraseña necesita al menos 8 caracteres.
error-password-too-simple = Usa al menos 4 caracteres distintos.
error-passcode-not-saved = No se pudo guardar el código de acceso. Vuelve a intentarlo.
error-passcode-unreadable = No se pudo leer el código de acceso guardado. Desbloquea con el código de tu kit de recuperación y define uno nuevo.
error-passcode-not-set =
    { $os ->
        [macos] No hay ningún código de acceso definido en este Mac.
        [linux] No hay ningún código de acceso definido en este ordenador.
       *[other] No hay ningún código de acceso definido en este PC.
    }
error-passcode-paused =
    { $auth ->
        [touch_id] El código de acceso está en pausa tras 10 intentos fallidos. Desbloquea con Touch ID o con el código de tu kit de recuperación.
        [mac_password] El código de acceso está en pausa tras 10 intentos fallidos. Desbloquea con la contraseña de tu Mac o con el código de tu kit de recuperación.
       *[windows_hello] El código de acceso está en pausa tras 10 intentos fallidos. Desbloquea con Windows Hello o con el código de tu kit de recuperación.
    }
error-passcode-wait =
    { $seconds ->
        [one] Espera { $seconds } segundo antes de volver a intentarlo.
       *[other] Espera { $seconds } segundos antes de volver a intentarlo.
    }
error-passcode-wrong =
    { $show_left ->
        [yes]
            { $show_wait ->
                [yes]
                    { $left ->
                        [one] Ese código de acceso no es correcto. Te queda { $left } intento. Vuelve a intentarlo en { $wait } { $wait ->
                            [one] segundo
                           *[other] segundos
                        }.
                       *[other] Ese código de acceso no es correcto. Te quedan { $left } intentos. Vuelve a intentarlo en { $wait } { $wait ->
                            [one] segundo
                           *[other] segundos
                        }.
                    }
               *[no]
                    { $left ->
                        [one] Ese código de acceso no es correcto. Te queda { $left } intento.
                       *[other] Ese código de acceso no es correcto. Te quedan { $left } intentos.
                    }
            }
       *[no]
            { $show_wait ->
                [yes]
                    { $wait ->
                        [one] Ese código de acceso no es correcto. Vuelve a intentarlo en { $wait } segundo.
                       *[other] Ese código de acceso no es correcto. Vuelve a intentarlo en { $wait } segundos.
                    }
               *[no] Ese código de acceso no es correcto.
            }
    }
error-passcode-proof-needed = Confirma que eres tú antes de cambiar el código de acceso.
error-passcode-kit-code-needed = Escribe el código de tu kit de recuperación para restablecer el código de acceso.
error-passcode-still-needed = El código de acceso todavía hace falta para desbloquear Orvane. Primero elige otra forma de desbloquear.
error-lock-method-choice = Elige Windows Hello o un código de acceso.
error-passcode-create-first = Primero crea un código de acceso.

## Exportaciones y archivos de exportación cifrados

error-passphrase-empty = Escribe una frase de contraseña para proteger esta exportación.
error-passphrase-too-short = Esta frase de contraseña tiene { $chars } caracteres; usa al menos { $min }. { -passphrase-guidance }
error-passphrase-too-long = Usa una frase de contraseña de { $max } caracteres como máximo. { -passphrase-guidance }
error-passphrase-repeats = Esta frase de contraseña se repite demasiado. { -passphrase-guidance }
error-export-locked-needs-you = Las tareas bloqueadas solo se pueden exportar después de confirmar que eres tú: { $why }
error-export-keys-locked = La exportación no se puede cifrar mientras tus claves estén bloqueadas. Primero desbloquea Orvane.
error-export-protection-choice = Elige cómo proteger esta exportación.
error-export-not-built = No se pudo crear la exportación. No se guardó nada.
error-export-csv-not-built = No se pudo crear la exportación CSV. No se guardó nada.
error-export-json-not-built = No se pudo crear la exportación JSON. No se guardó nada.
error-export-needs-confirmation = Confirma que quieres guardar una exportación sin cifrar.
error-export-not-read =
    { $what ->
        [lists] No se pudieron leer tus listas para la exportación.
        [tags] No se pudieron leer tus etiquetas para la exportación.
        [shared_lists] No se pudieron leer tus listas compartidas para la exportación.
        [history] No se pudo leer tu historial para la exportación.
       *[tasks] No se pudieron leer tus tareas para la exportación.
    }
error-file-not-read = No se pudo leer { $file }.
error-file-not-saved =
    { $reason ->
        [permission] No se pudo guardar { $file }: se denegó el permiso. Elige otra carpeta.
        [gone] No se pudo guardar { $file }: la carpeta ya no existe. Elige otra carpeta.
        [full] No se pudo guardar { $file }: el disco está lleno.
       *[other] No se pudo guardar { $file }.
    }
error-open-needs-passphrase = Este archivo se abre con una frase de contraseña. Escríbela para continuar.
error-open-wrong-passphrase = Esa frase de contraseña no abre esta exportación.
error-open-other-vault = Este archivo se abre con otro kit de recuperación. Ábrelo en el Orvane que lo creó (o en uno restaurado con el kit de recuperación de ese Orvane), o pide una copia guardada con una frase de contraseña.
error-open-not-orvane = Eso no es un archivo de exportación de Orvane (.orvane), así que Orvane no puede abrirlo.
error-open-tampered = Esta exportación se modificó después de guardarse, así que Orvane no la abrirá.
error-open-too-much-work =
    { $os ->
        [macos] Abrir esta exportación necesita más memoria de la que este Mac puede dedicar ahora.
        [linux] Abrir esta exportación necesita más memoria de la que este ordenador puede dedicar ahora.
       *[other] Abrir esta exportación necesita más memoria de la que este PC puede dedicar ahora.
    }
error-open-too-big = Esta exportación es demasiado grande para abrirla. Se pueden abrir archivos de hasta { $mb } MB.
error-open-newer = Esta exportación se creó con un Orvane más reciente. Actualiza Orvane para abrirla.
error-open-passphrase-empty = Escribe la frase de contraseña con la que se guardó este archivo.
error-open-no-file = Elige un archivo de exportación para abrir.

## Actualizaciones, copias de seguridad y arranque

error-update-none-ready = No hay ninguna actualización lista para instalar.
error-update-install-failed = No se pudo instalar la versión { $version }. Inténtalo más tarde.
error-backup-not-in-folder = Esa copia de seguridad no está en la carpeta de copias de Orvane.
error-restore-not-prepared = La restauración no se preparó. Vuelve a elegir la copia de seguridad.
error-no-data-folder = No se encontró la carpeta de datos de Orvane.
error-not-started-yet = Orvane aún no ha terminado de arrancar. Vuelve a intentarlo en un momento.

## Cuenta

error-sandbox-no-account = Las cuentas no están disponibles en el entorno de pruebas para desarrolladores.
error-sign-in-wrong-password = Ese correo y esa contraseña no coinciden.
error-sign-in-wrong-code = Ese código no es correcto o ha caducado.
error-sign-in-too-many-tries = Demasiados intentos. Espera unos minutos y vuelve a intentarlo.
error-sign-in-code-needed = Se probaron demasiadas contraseñas incorrectas para esta dirección. Por ahora, inicia sesión con un código que te enviamos por correo.
error-sign-in-code-not-sent = No se pudo enviar un código: se pidieron demasiados para esta dirección hace un momento. Espera unos minutos y vuelve a pedirlo. Un equipo o una red que ya inició sesión antes sigue pudiendo entrar con la contraseña.
error-sign-in-locked =
    { $hours ->
        [0] { $minutes ->
            [one] Demasiados intentos fallidos para esta dirección. Esta forma de iniciar sesión está bloqueada durante un minuto: inicia sesión de otra forma o vuelve a intentarlo después.
           *[other] Demasiados intentos fallidos para esta dirección. Esta forma de iniciar sesión está bloqueada durante { $minutes } minutos: inicia sesión de otra forma o vuelve a intentarlo después.
        }
        [one] Demasiados intentos fallidos para esta dirección. Esta forma de iniciar sesión está bloqueada durante una hora: inicia sesión de otra forma o vuelve a intentarlo después.
       *[other] Demasiados intentos fallidos para esta dirección. Esta forma de iniciar sesión está bloqueada durante { $hours } horas: inicia sesión de otra forma o vuelve a intentarlo después.
    }
error-sign-in-missing = Primero inicia sesión.
error-account-not-in-country = Las cuentas aún no están disponibles en tu país.
error-account-unreachable = No se pudo contactar con el servicio de cuentas (estado { $status }). Inténtalo más tarde.
error-password-pwned = Esta contraseña ha aparecido en una filtración de datos. Elige otra.
error-password-too-short-account = La contraseña de tu cuenta necesita al menos 8 caracteres.
error-password-weak = Esta contraseña es demasiado fácil de adivinar. Elige una más larga.
error-account-not-configured = Las cuentas no están configuradas en esta versión de Orvane.
error-account-no-session = Se cerró tu sesión. Vuelve a iniciarla.
error-delete-account-email = Escribe el correo de tu cuenta para confirmar.
error-delete-account-proof = Confirma que eres tú antes de eliminar tu cuenta.
error-password-proof-expired = Ha pasado demasiado tiempo desde que confirmaste que eras tú. Vuelve a iniciar sesión con un código que te enviamos por correo y elige enseguida tu nueva contraseña.
error-account-country = Elige tu país.
error-page-not-openable = No se pudo abrir esa página.

## Ajustes

error-shortcut-invalid = «{ $shortcut }» no es un atajo que Orvane pueda usar.
error-shortcut-taken = «{ $shortcut }» ya lo usa otro programa.
error-shortcut-unsupported = Este escritorio no deja que los programas fijen un atajo que funcione en todas partes. Añade { $shortcut } en los ajustes de teclado de tu escritorio, con la orden orvane-todo --action new-task.
error-time-zone-unknown = «{ $zone }» no es una zona horaria que Orvane conozca.
error-update-refused = Los ajustes no se cambiaron.

## Sincronización

error-sync-quota = Tu espacio de sincronización está lleno. Elimina tareas o historial antiguos y vuelve a sincronizar.
error-sync-refused = El servicio de sincronización rechazó el cambio.
error-sync-server = El servicio de sincronización tuvo un problema. Orvane lo volverá a intentar.
error-sync-malformed = El servicio de sincronización envió algo que Orvane no puede leer.
error-sync-key-mismatch = La clave de sincronización de este dispositivo no corresponde a tu cuenta. Vuelve a vincularlo.
error-sync-key-missing = Este dispositivo aún no tiene clave de sincronización. Vincúlalo a tu cuenta.
error-sync-local = No se pudieron preparar tus cambios para sincronizarlos. Orvane lo volverá a intentar.
error-sync-own-device = No puedes quitar el dispositivo que estás usando.
error-sync-this-device-removed = Este dispositivo se quitó de tu cuenta desde otro dispositivo. Para volver a sincronizarlo, inicia sesión de nuevo y luego vincúlalo otra vez a tu cuenta.
error-conflict-resolution = No se pudo resolver ese conflicto. Vuelve a intentarlo.
error-sync-link-failed = No se pudo vincular este dispositivo. Vuelve a intentarlo.
error-sync-link-expired = Ese código de vinculación caducó. Crea uno nuevo en tu otro dispositivo.
error-sync-link-refused = El otro dispositivo rechazó la vinculación.
error-sync-link-bad-code = Ese código de vinculación no es correcto.
error-sync-link-not-pending = No hay ninguna vinculación pendiente de aprobación.
error-sync-link-bad-kit = No se puede leer ese código de kit de recuperación.
error-sync-link-wrong-kit = Ese código de kit de recuperación pertenece a otra cuenta.
error-sync-link-no-account = Inicia sesión en tu cuenta antes de vincular este dispositivo.
error-notifications-off = Las notificaciones de Orvane están desactivadas. Actívalas en la configuración del sistema.
error-notification-not-shown = No se pudo mostrar la notificación.
error-notifications-unavailable = Las notificaciones no están disponibles en este escritorio: ningún servicio de notificaciones responde.
