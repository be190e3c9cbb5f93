### Un mensaje por código de error: «error-» y el código en minúsculas con guiones.

-passphrase-guidance = Usa al menos 12 caracteres. Unas cuantas palabras sin relación entre sí son fáciles de recordar y difíciles de adivinar, como «río lámpara naranja 42». Orvane no puede recuperar una frase de contraseña olvidada, así que guárdala en un lugar seguro.

## General

error-not-found = Ya no se puede hacer: lo que iba a cambiar ya no existe. No se cambió nada.
error-unknown = Algo salió mal ({ $code }).

## Tareas, listas, importaciones y escritorio

error-task-needs-title = Una tarea nueva necesita un título.
error-recurrence-out-of-range = Un valor de la repetición está fuera de rango: intervalos desde 1, días de la semana del 1 (lunes) al 7, meses del 1 al 12, días del mes del 1 al 31 o -1 para el último.
error-task-time-invalid = No se pudo leer esa hora. Elígela en el campo de la hora.
error-task-not-found = No se encontró la tarea.
error-list-icon-not-emoji = El icono de una lista debe ser un solo emoji.
error-import-too-big = Ese archivo supera los { $mb } MB, es demasiado grande para ser una exportación de tareas.
error-import-file-unreadable = Orvane no pudo leer ese archivo, así que no se importó nada. ({ $detail })
error-import-csv-unreadable = Orvane no pudo leer ese archivo CSV, así que no se importó nada. ({ $detail })
error-import-json-unreadable = Ese archivo no es un JSON que Orvane pueda leer, así que no se importó nada. ({ $detail })
error-import-wrong-format = Orvane no puede leer eso como { $format }, así que no se importó nada. ({ $detail })
error-import-no-title-column = Orvane necesita una columna con los títulos de las tareas, como «Título» o «Tarea». No se importó nada. Las columnas de este archivo son: { $headers }
error-import-bad-date = Orvane no pudo leer la fecha «{ $value }», así que no se importó nada. ({ $detail })
error-import-failed = La importación no funcionó, así que no se importó nada. ({ $detail })
error-calendar-too-big = Ese archivo supera los { $mb } MB, es demasiado grande para ser un calendario.
error-calendar-no-busy-times = Orvane no encontró horas ocupadas en los eventos de ese archivo, así que tu calendario se queda como estaba. Los eventos de todo el día y los libres no cuentan, y los que se repiten solo cuentan desde hace una semana hasta 90 días después.
error-calendar-no-events = Ese archivo no tiene eventos, así que tu calendario se queda como estaba.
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
error-only-https = Solo se pueden abrir páginas https.
error-browser-windows-error = Orvane no pudo abrir tu navegador (error de Windows { $error }). Comprueba que haya un navegador predeterminado.
error-browser-not-opened = No se pudo abrir el navegador.
error-browser-opener-missing = No se pudo abrir el navegador porque falta { $opener }.
error-browser-failed = No se pudo abrir el navegador: { $reason }
error-browser-no-default = No hay ningún navegador predeterminado. Elige uno en la configuración del sistema y vuelve a intentarlo.
error-claude-not-opened = Orvane no pudo abrir la app de Claude. Comprueba que Claude esté instalado o guarda la habilidad como archivo.
error-login-item-failed = No se pudo cambiar el inicio al iniciar sesión (código { $code }).
error-missing-db-choice = Elige "restore", "start_empty" o "from_leftover".

## Kit de recuperación

error-kit-format-html = El kit de recuperación se guarda como página web (html).
error-kit-already-saved = Este kit ya se guardó. Para tener otra copia, copia ese archivo a una memoria USB o a una carpeta en la nube.
error-kit-folder-refused =
    { $os ->
        [macos] Orvane no puede guardar el kit ahí. Elige una carpeta de este Mac o de una memoria USB.
        [linux] Orvane no puede guardar el kit ahí. Elige una carpeta de este ordenador o de una memoria USB.
       *[other] Orvane no puede guardar el kit ahí. Elige una carpeta de este PC o de una memoria USB.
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
error-not-a-kit-code = Eso no parece un código de kit de recuperación. Revisa cada grupo de cuatro caracteres.
error-wrong-kit-code = Ese código no desbloquea estas tareas.
error-restore-needs-kit-code = Tus tareas están bloqueadas, así que Orvane comprueba que eres tú antes de restaurar una copia de seguridad. Escribe el código de tu kit de recuperación y luego restaura.

## Claves nuevas y vinculación

error-keys-not-saved = No se pudieron guardar las claves nuevas. Tus claves anteriores siguen funcionando.
error-keys-no-device =
    { $os ->
        [macos] Este Mac no pudo guardar las claves nuevas de Orvane, así que no cambió nada. Tus claves actuales siguen funcionando.
        [linux] Este ordenador no pudo guardar las claves nuevas de Orvane, así que no cambió nada. Tus claves actuales siguen funcionando.
       *[other] Este PC no pudo guardar las claves nuevas de Orvane, así que no cambió nada. Tus claves actuales siguen funcionando.
    }
error-keys-not-confirmed = Las claves nuevas no se confirmaron, así que no se cambió nada.
error-keys-unreadable = No se pudieron leer tus claves actuales. No se cambió nada.
error-keys-not-wrapped = No se pudieron proteger las claves nuevas. No se cambió nada.
error-keys-just-rotated = Tus claves se acaban de renovar. Podrás renovarlas otra vez dentro de unos minutos.
error-keys-not-created = No se pudieron crear claves nuevas. Vuelve a intentarlo.
error-keys-rotate-sync-on = Orvane no puede cambiar tus claves en un dispositivo que se ha sincronizado con tu cuenta (Configuración › Sincronización): tus otros dispositivos perderían el acceso a tus tareas.
error-link-bad-recovery-entry = No se pudo usar el kit de recuperación de tu cuenta en este dispositivo. No cambió nada; intenta vincularlo de nuevo.

## Borrado

error-erase-not-confirmed = Escribe { confirm-word-erase } para confirmar.
error-erase-wrong-folder = Orvane solo borra su propia carpeta de datos.
error-icloud-still-downloading = iCloud todavía está descargando tus datos. Espera a que termine y vuelve a intentarlo.
error-sync-waits-for-backup = Tu copia de seguridad de iCloud Drive aún se está descargando. Restáurala primero o añade algo aquí para seguir sin ella.
error-erase-already-erasing = Orvane ya está borrando tus datos.
error-erase-could-not-start = Orvane no pudo empezar a borrar ({ $reason }). No se eliminó nada; Orvane se reiniciará.

## Windows Hello, bloqueo de la aplicación y tareas bloqueadas

error-hello-canceled =
    { $auth ->
        [touch_id] Se canceló Touch ID.
        [mac_password] Se canceló la solicitud de contraseña.
       *[windows_hello] Se canceló Windows Hello.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID no pudo confirmar que eres tú. Inténtalo de nuevo o usa el código de tu kit de recuperación.
        [mac_password] La contraseña de tu Mac no pudo confirmar que eres tú. Inténtalo de nuevo o usa el código de tu kit de recuperación.
       *[windows_hello] Windows Hello no pudo confirmar que eres tú. Inténtalo de nuevo o usa el código de tu kit de recuperación.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID está ocupado. Inténtalo de nuevo en un momento.
        [mac_password] Hay otra petición de contraseña abierta. Termínala y vuelve a intentarlo.
       *[windows_hello] Windows Hello está ocupado. Inténtalo de nuevo en un momento.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID no funcionó. Vuelve a intentarlo.
        [mac_password] La comprobación de la contraseña no funcionó. Vuelve a intentarlo.
       *[windows_hello] Windows Hello no funcionó. Vuelve a intentarlo.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID no está configurado para tu cuenta. Añade una huella en Ajustes del Sistema → Touch ID y contraseña.
        [mac_password] Tu cuenta no tiene contraseña con la que confirmar. Define una en Ajustes del Sistema → Usuarios y grupos.
       *[windows_hello] Windows Hello no está configurado para tu cuenta. Añade un PIN, tu cara o una huella en Configuración de Windows → Cuentas → Opciones de inicio de sesión.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Tu organización desactivó Touch ID en este Mac.
        [mac_password] Tu organización desactivó la confirmación con contraseña en este Mac.
       *[windows_hello] Tu organización desactivó Windows Hello en este PC.
    }
error-hello-not-on-pc = Este PC no puede usar Windows Hello. Usa un código de acceso.
error-hello-only-on-windows = Windows Hello solo está disponible en Windows. Usa un código de acceso.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID no respondió. Inténtalo de nuevo en un momento o usa el código de tu kit de recuperación.
        [mac_password] La petición de contraseña no respondió. Inténtalo de nuevo en un momento o usa el código de tu kit de recuperación.
       *[windows_hello] Windows Hello no respondió. Inténtalo de nuevo en un momento o usa el código de tu kit de recuperación.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Touch ID no está configurado. Crea en su lugar un código de acceso de Orvane (Configuración › Privacidad y cifrado).
        [mac_password] No se puede usar la contraseña de tu Mac. Crea en su lugar un código de acceso de Orvane (Configuración › Privacidad y cifrado).
       *[windows_hello] Windows Hello no está configurado. Crea en su lugar un código de acceso de Orvane (Configuración › Privacidad y cifrado).
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Primero configura Touch ID en Ajustes del Sistema o crea un código de acceso de Orvane en Configuración › Privacidad y cifrado: una tarea bloqueada solo se abre con uno de ellos.
        [mac_password] Primero define una contraseña del Mac en Ajustes del Sistema o crea un código de acceso de Orvane en Configuración › Privacidad y cifrado: una tarea bloqueada solo se abre con uno de ellos.
       *[windows_hello] Primero configura Windows Hello (basta con un PIN) en Configuración de Windows o crea un código de acceso de Orvane en Configuración › Privacidad y cifrado: una tarea bloqueada solo se abre con uno de ellos.
    }
error-app-lock-idle-choice = Elige 1, 5, 15 o 60 minutos, o nunca.
error-app-lock-mode-choice = Elige "hello" u "off".
error-unlock-with-hello =
    { $auth ->
        [touch_id] Desbloquea con Touch ID o usa el código de tu kit de recuperación.
        [mac_password] Desbloquea con la contraseña de tu Mac o usa el código de tu kit de recuperación.
       *[windows_hello] Desbloquea con Windows Hello o usa el código de tu kit de recuperación.
    }
error-app-lock-off = Primero activa el bloqueo de la app en Configuración.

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
        [touch_id] El código de acceso está en pausa tras 10 intentos fallidos. Usa Touch ID o el código de tu kit de recuperación; después el código de acceso vuelve a funcionar.
        [mac_password] El código de acceso está en pausa tras 10 intentos fallidos. Usa la contraseña de tu Mac o el código de tu kit de recuperación; después el código de acceso vuelve a funcionar.
       *[windows_hello] El código de acceso está en pausa tras 10 intentos fallidos. Usa Windows Hello o el código de tu kit de recuperación; después el código de acceso vuelve a funcionar.
    }
error-passcode-wait =
    { $seconds ->
        [one] Demasiados intentos fallidos. Vuelve a intentarlo en { $seconds } segundo.
       *[other] Demasiados intentos fallidos. Vuelve a intentarlo en { $seconds } segundos.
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
error-passcode-proof-needed = Primero confirma que eres tú: Windows Hello, tu código de acceso actual o el código de tu kit de recuperación.
error-passcode-kit-code-needed = Hay un bloqueo activo: escribe el código de tu kit de recuperación para crear un código de acceso.
error-passcode-still-needed = Sin Windows Hello, el código de acceso es la única forma de abrir tus bloqueos. Primero desactiva el bloqueo de la app y desbloquea tus tareas bloqueadas.
error-lock-method-choice = Elige "hello" o "passcode".
error-passcode-create-first = Primero crea un código de acceso.

## Exportaciones y archivos de exportación cifrados

error-passphrase-empty = Escribe una frase de contraseña. { -passphrase-guidance }
error-passphrase-too-short = Esa frase de contraseña es demasiado corta ({ $chars } de { $min } caracteres). { -passphrase-guidance }
error-passphrase-too-long = Esa frase de contraseña tiene más de { $max } caracteres. Usa una más corta.
error-passphrase-repeats = Esa frase de contraseña repite los mismos pocos caracteres, así que es fácil de adivinar. { -passphrase-guidance }
error-export-locked-needs-you = { $why } Tu exportación incluye tareas bloqueadas, así que Orvane comprueba primero que eres tú. No se guardó nada.
error-export-keys-locked = La exportación no se puede cifrar mientras tus claves estén bloqueadas. Primero desbloquea Orvane.
error-export-protection-choice = Elige cómo proteger esta exportación.
error-export-not-built = No se pudo crear la exportación. No se guardó nada.
error-export-csv-not-built = No se pudo crear la exportación CSV. No se guardó nada.
error-export-json-not-built = No se pudo crear la exportación JSON. No se guardó nada.
error-export-needs-confirmation = Este archivo no está cifrado. Confirma que quieres una copia sin cifrar y vuelve a exportar. No se guardó nada.
error-export-not-read =
    { $what ->
        [tasks] Orvane no pudo leer tus tareas para la exportación.
        [lists] Orvane no pudo leer tus listas para la exportación.
        [tags] Orvane no pudo leer tus etiquetas para la exportación.
        [shared_lists] Orvane no pudo leer tus listas compartidas para la exportación.
       *[history] Orvane no pudo leer tu historial para la exportación.
    }
error-file-not-read = Orvane no pudo leer { $file }.
error-file-not-saved =
    { $reason ->
        [permission] Orvane no pudo guardar { $file } (no hay permiso para escribir ahí). Prueba con otra carpeta.
        [gone] Orvane no pudo guardar { $file } (la carpeta ya no existe). Prueba con otra carpeta.
        [full] Orvane no pudo guardar { $file } (el disco está lleno). Prueba con otra carpeta.
       *[other] Orvane no pudo guardar { $file } (el disco lo rechazó). Prueba con otra carpeta.
    }
error-open-needs-passphrase = Este archivo se abre con una frase de contraseña. Escríbela para continuar.
error-open-wrong-passphrase = Esa frase de contraseña no abre este archivo. Revísala (las mayúsculas y los espacios cuentan) y vuelve a intentarlo.
error-open-other-vault = Este archivo se abre con otro kit de recuperación. Ábrelo en el Orvane que lo creó (o en uno restaurado con el kit de recuperación de ese Orvane), o pide una copia guardada con una frase de contraseña.
error-open-not-orvane = Eso no es un archivo de exportación de Orvane (.orvane), así que Orvane no puede abrirlo.
error-open-tampered = Este archivo está dañado o se modificó después de guardarse, así que Orvane no lo abrirá. No se importó nada.
error-open-too-much-work =
    { $os ->
        [macos] Este archivo pide más trabajo de frase de contraseña del que Orvane permite en este Mac, así que no lo abrirá.
        [linux] Este archivo pide más trabajo de frase de contraseña del que Orvane permite en este ordenador, así que no lo abrirá.
       *[other] Este archivo pide más trabajo de frase de contraseña del que Orvane permite en este PC, así que no lo abrirá.
    }
error-open-too-big = Ese archivo supera los { $mb } MB, es demasiado grande para ser una exportación de Orvane.
error-open-newer = Este archivo se creó con un Orvane más reciente. Actualiza Orvane y vuelve a abrirlo.
error-open-passphrase-empty = Escribe la frase de contraseña con la que se guardó este archivo.
error-open-no-file = Primero elige un archivo .orvane.

## Actualizaciones, copias de seguridad y arranque

error-update-none-ready = No hay ninguna actualización lista para instalar.
error-update-install-failed = No se pudo instalar Orvane { $version }.
error-backup-not-in-folder = Esa copia de seguridad no está en la carpeta de copias de Orvane.
error-restore-not-prepared = La restauración no se preparó. Vuelve a elegir la copia de seguridad.
error-no-data-folder = No se encontró la carpeta de datos de Orvane.
error-not-started-yet = Orvane aún no ha terminado de arrancar. Vuelve a intentarlo en un momento.

## Cuenta

error-sandbox-no-account = Las cuentas no están disponibles en el entorno de pruebas para desarrolladores.
error-sign-in-wrong-password = Ese correo y esa contraseña no coinciden. Revísalos o inicia sesión con un código.
error-sign-in-wrong-code = Ese código no es correcto o ha caducado.
error-sign-in-too-many-tries = Demasiados intentos por ahora. Espera un minuto y vuelve a intentarlo.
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
error-account-unreachable = Orvane no pudo conectar con tu cuenta ({ $status }). Comprueba tu conexión y vuelve a intentarlo.
error-password-pwned = Esa contraseña ha aparecido en filtraciones de datos conocidas, así que es fácil de adivinar. Elige otra.
error-password-too-short-account = Elige una contraseña más larga: al menos 8 caracteres.
error-password-weak = Esta contraseña es demasiado fácil de adivinar. Elige una más larga.
error-account-not-configured = Las cuentas no están configuradas en esta versión de Orvane.
error-account-no-session = Se cerró tu sesión. Vuelve a iniciarla.
error-delete-account-email = Escribe el correo de tu cuenta para confirmar.
error-delete-account-proof = Escribe tu contraseña, o un código que te enviamos por correo, para que sepamos que eres tú.
error-password-proof-expired = Ha pasado demasiado tiempo desde que confirmaste que eras tú. Vuelve a iniciar sesión con un código que te enviamos por correo y elige enseguida tu nueva contraseña.
error-account-country = Elige tu país.
error-page-not-openable = No se pudo abrir esa página.

## Ajustes

error-shortcut-invalid = «{ $shortcut }» no es un atajo que Orvane pueda usar.
error-shortcut-taken = { $shortcut } ya lo usa otra app.
error-shortcut-unsupported = Este escritorio no deja que los programas fijen un atajo que funcione en todas partes. Añade { $shortcut } en los ajustes de teclado de tu escritorio, con la orden orvane-todo --action new-task.
error-time-zone-unknown = Zona horaria desconocida «{ $zone }».
error-update-refused = Los ajustes no se cambiaron.

## Sincronización

error-sync-quota = Tu cuenta llegó a su límite de sincronización, así que los cambios nuevos se quedan por ahora en este dispositivo.
error-sync-refused = El servicio de sincronización rechazó el cambio.
error-sync-server = El servidor de sincronización no pudo responder. Tus cambios están guardados aquí y se enviarán cuando vuelva.
error-sync-busy = El servidor de sincronización está ocupado con esta cuenta por ahora. Tus cambios están guardados aquí y se enviarán en un minuto.
error-sync-malformed = El servicio de sincronización envió algo que Orvane no puede leer.
error-sync-key-mismatch = La clave de sincronización de este dispositivo no corresponde a tu cuenta. Vuelve a vincularlo.
error-sync-key-missing = Este dispositivo aún no tiene clave de sincronización. Vincúlalo a tu cuenta.
error-sync-local = No se pudieron preparar tus cambios para sincronizarlos. Orvane lo volverá a intentar.
error-sync-own-device = No puedes quitar el dispositivo que estás usando.
error-sync-this-device-removed = Este dispositivo se quitó de tu cuenta desde otro dispositivo. Para volver a sincronizarlo, inicia sesión de nuevo y luego vincúlalo otra vez a tu cuenta.
error-conflict-resolution = No se pudo resolver ese conflicto. Vuelve a intentarlo.
error-sync-link-failed = No coincidió tres veces, así que Orvane se detuvo. Vuelve a intentarlo para obtener un código nuevo.
error-sync-link-expired = Ese código caducó. Vuelve a intentarlo para obtener uno nuevo.
error-sync-link-refused = Tu otro dispositivo dijo que no era él. Vuelve a intentarlo si sí lo era.
error-sync-link-bad-code = Escribe los ocho dígitos que aparecen en el dispositivo nuevo.
error-sync-link-not-pending = No hay ninguna vinculación pendiente de aprobación.
error-sync-link-bad-kit = No se puede leer ese código de kit de recuperación.
error-sync-link-wrong-kit = Ese código de kit de recuperación pertenece a otra cuenta.
error-sync-link-no-account = Tu cuenta aún no tiene tareas sincronizadas, así que no hay nada con lo que vincular. La sincronización empieza sola desde este dispositivo.
error-notifications-off = Las notificaciones de Orvane están desactivadas. Actívalas en la configuración del sistema.
error-notification-not-shown = No se pudo mostrar la notificación.
error-notifications-unavailable = Las notificaciones no están disponibles en este escritorio: ningún servicio de notificaciones responde.
