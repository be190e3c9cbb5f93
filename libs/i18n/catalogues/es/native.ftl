### Textos del programa que se muestran fuera de la página o se escriben para el usuario:
### área de notificación, ventanas, notificaciones, confirmaciones, diálogos y nombres de archivo.

## Ventanas y área de notificación

window-main-title = Orvane - Tareas
window-quick-add-title = Orvane - Captura rápida
window-welcome-title = Te damos la bienvenida a Orvane
window-link-request-title = Vincular un dispositivo
tray-open = Abrir Orvane
tray-quick-capture = Captura rápida...
tray-quit = Salir
tray-tooltip = Orvane - Tareas
tray-still-running-title = Orvane sigue abierto
tray-still-running-body = Sigue funcionando en la bandeja del sistema, así tus recordatorios siguen llegando. Para salir, elige Salir en el menú del icono de la bandeja o pulsa Ctrl+Q en su ventana.

## Acciones de la aplicación

app-action-new-task = Nueva tarea
app-action-new-list = Nueva lista
app-action-capture-thoughts = Anotar ideas
app-action-today = Hoy

## Notificaciones

notification-reminder-body = Recordatorio
notification-alarm-body = Alarma urgente
notification-private-reminder-title = Tienes un recordatorio
notification-private-alarm-title = Tienes una alarma urgente
notification-private-body = Abre Orvane para verlo.
notification-checkin-morning-title = Buenos días
notification-checkin-morning-body = Elige lo que más importa hoy.
notification-checkin-midday-title = Repaso de mediodía
notification-checkin-midday-body = ¿Cómo va tu prioridad de hoy?
notification-checkin-evening-title = Hora de desconectar
notification-checkin-evening-body = Cierra el día y descansa.
notification-test-title = Los recordatorios funcionan
notification-test-body = Así se ve un recordatorio de Orvane.
notification-vault-done = Orvane terminó de actualizar tus datos.
notification-agent-waiting = { $client } espera tu aprobación en Orvane.
notification-agent-waiting-unnamed = Un agente espera tu aprobación en Orvane.
notification-missed-reminders =
    { $count ->
        [one] Te perdiste { $count } recordatorio
       *[other] Te perdiste { $count } recordatorios
    }
notification-snooze-minutes =
    { $count ->
        [one] { $count } minuto
       *[other] { $count } minutos
    }
notification-snooze-hours =
    { $count ->
        [one] { $count } hora
       *[other] { $count } horas
    }

## Diálogos

dialog-export-save-title = Guardar exportación
dialog-export-open-title = Abrir una exportación de Orvane
dialog-kit-save-title = Guarda tu kit de recuperación
dialog-filter-orvane = Exportación de Orvane (cifrada)
dialog-filter-csv = CSV (sin cifrar)
dialog-filter-markdown = Markdown (sin cifrar)
dialog-filter-json = JSON (sin cifrar)
dialog-filter-web-page = Página web
dialog-bridge-allow-title = Permitir que Orvane configure { $tool }
dialog-bridge-allow-button = Permitir
dialog-bridge-allow-message =
    { $kind ->
        [skills] Orvane añadirá sus archivos de habilidades para { $tool } en { $item }. Puedes quitarlos cuando quieras.
        [app] Orvane se registrará como herramienta en { $item } para que { $tool } pueda acceder a tus tareas.
       *[settings] Orvane añadirá su configuración de conexión para { $tool } en { $item }. Antes se guarda una copia de seguridad del archivo.
    }

## Resumen de la importación

import-summary-imported =
    { $count ->
        [one] Se importó { $count } tarea.
       *[other] Se importaron { $count } tareas.
    }
import-summary-skipped =
    { $count ->
        [one] Se omitió { $count } fila.
       *[other] Se omitieron { $count } filas.
    }
import-summary-copies = { $count ->
    [one] Una tarea que ya estaba aquí se añadió como copia.
   *[other] { $count } tareas que ya estaban aquí se añadieron como copias.
}
export-open-passphrase-guidance = Escribe la frase de contraseña con la que se guardó este archivo.

## Motivos de Windows Hello y Touch ID

hello-reason-unlock =
    { $os ->
        [macos] desbloquear Orvane
       *[other] Desbloquear Orvane
    }
hello-reason-app-lock-on =
    { $os ->
        [macos] activar el bloqueo de Orvane
       *[other] Activar el bloqueo de Orvane
    }
hello-reason-app-lock-off =
    { $os ->
        [macos] desactivar el bloqueo de Orvane
       *[other] Desactivar el bloqueo de Orvane
    }
hello-reason-show-locked-task =
    { $os ->
        [macos] mostrar una tarea bloqueada en Orvane
       *[other] Mostrar una tarea bloqueada en Orvane
    }
hello-reason-unlock-task =
    { $os ->
        [macos] desbloquear definitivamente una tarea en Orvane
       *[other] Desbloquear definitivamente una tarea en Orvane
    }
hello-reason-passcode-create =
    { $os ->
        [macos] crear un código de acceso de Orvane
       *[other] Crear un código de acceso de Orvane
    }
hello-reason-passcode-change =
    { $os ->
        [macos] cambiar tu código de acceso de Orvane
       *[other] Cambiar tu código de acceso de Orvane
    }
hello-reason-passcode-remove =
    { $os ->
        [macos] quitar tu código de acceso de Orvane
       *[other] Quitar tu código de acceso de Orvane
    }
hello-reason-lock-method =
    { $os ->
        [macos] cambiar cómo confirma Orvane que eres tú
       *[other] Cambiar cómo confirma Orvane que eres tú
    }
hello-reason-export-locked =
    { $os ->
        [macos] exportar tus tareas de Orvane, incluidas las bloqueadas
       *[other] Exportar tus tareas de Orvane, incluidas las bloqueadas
    }
hello-reason-bridge-on =
    { $os ->
        [macos] permitir que agentes de IA se conecten a Orvane
       *[other] Permitir que agentes de IA se conecten a Orvane
    }
hello-reason-bridge-connect =
    { $os ->
        [macos] permitir que un agente de IA se conecte a Orvane
       *[other] Permitir que un agente de IA se conecte a Orvane
    }
hello-reason-bridge-more-access =
    { $os ->
        [macos] dar a un agente de IA más acceso a Orvane
       *[other] Dar a un agente de IA más acceso a Orvane
    }
hello-reason-bridge-more-lists =
    { $os ->
        [macos] mostrar más de tus listas a un agente de IA
       *[other] Mostrar más de tus listas a un agente de IA
    }
hello-reason-bridge-resume =
    { $os ->
        [macos] permitir de nuevo que un agente de IA se conecte a Orvane
       *[other] Permitir de nuevo que un agente de IA se conecte a Orvane
    }
hello-reason-bridge-show-key =
    { $os ->
        [macos] mostrar la clave de un agente de IA para el acceso web local a Orvane
       *[other] Mostrar la clave de un agente de IA para el acceso web local a Orvane
    }
hello-reason-bridge-http =
    { $os ->
        [macos] permitir que los programas de este Mac accedan a Orvane mediante el acceso web local
       *[other] Permitir que los programas de este PC accedan a Orvane mediante el acceso web local
    }
hello-reason-kit-replace =
    { $os ->
        [macos] crear un nuevo kit de recuperación para Orvane
       *[other] Crear un nuevo kit de recuperación para Orvane
    }
hello-reason-rotate-keys =
    { $os ->
        [macos] crear nuevas claves de cifrado y un nuevo kit de recuperación para Orvane
       *[other] Crear nuevas claves de cifrado y un nuevo kit de recuperación para Orvane
    }
hello-reason-erase =
    { $os ->
        [macos] borrar todas tus tareas y claves de Orvane
       *[other] Borrar todas tus tareas y claves de Orvane
    }
hello-reason-sync-link-approve =
    { $os ->
        [macos] dar a otro dispositivo las claves de tus tareas de Orvane
       *[other] Dar a otro dispositivo las claves de tus tareas de Orvane
    }
hello-reason-sync-link-kit =
    { $os ->
        [macos] vincular este dispositivo a tu cuenta de Orvane con tu kit de recuperación
       *[other] Vincular este dispositivo a tu cuenta de Orvane con tu kit de recuperación
    }
hello-reason-sync-remove =
    { $os ->
        [macos] quitar un dispositivo de tu cuenta de Orvane
       *[other] Quitar un dispositivo de tu cuenta de Orvane
    }
hello-reason-share-access =
    { $os ->
        [macos] cambiar quién puede ver y editar una lista compartida
       *[other] Cambiar quién puede ver y editar una lista compartida
    }
hello-reason-restore =
    { $os ->
        [macos] restaurar una copia de seguridad de tus tareas de Orvane
       *[other] Restaurar una copia de seguridad de tus tareas de Orvane
    }

## Textos de respaldo del asistente

ai-breakdown-encouragement-fallback = Céntrate solo en el primer paso de 2 minutos. No tienes que terminarlo todo hoy.
ai-brain-dump-reason-fallback = Anotado a salvo y organizado para cuidar tu energía.
ai-brain-dump-reason-parked = { $reason } (Aparcada en Más tarde para respetar el límite de Hoy: 3 tareas / 5,5 horas de concentración.)
ai-brain-dump-greeting-fallback = Todo lo que tienes en la cabeza está anotado a salvo. Céntrate solo en la pequeña parte de Hoy.
ai-brain-dump-reason-chosen = Lo elegiste tú.
ai-brain-dump-reason-dated-today-fits = Tiene fecha de hoy y cabe en el plan de hoy.
ai-brain-dump-reason-due-today-fits = Vence hoy. Programada en Hoy para no perder de vista el plazo.
ai-brain-dump-reason-due-today-full = Vence hoy, pero Hoy ya está completo. Marcada como prioridad en Próximamente.
ai-brain-dump-reason-today-full = Hoy está completo, así que espera en Más tarde.
ai-brain-dump-reason-scheduled = Programada para el { $date }.
ai-brain-dump-reason-kept = Se queda donde la pusiste.
ai-brain-dump-reason-fits = Cabe en el plan de hoy.
ai-brain-dump-reason-waits-later = Aparcada en Más tarde hasta que tengas hueco.
ai-brain-dump-greeting-empty = Aún no hay nada que ordenar. Escribe lo que tengas en mente.
ai-brain-dump-greeting-sorted =
    { $items } { $items ->
        [one] elemento anotado
       *[other] elementos anotados
    }. { $today } { $today ->
        [one] tarea
       *[other] tareas
    } en Hoy (unos { $minutes } min); el resto está programado o aparcado en Más tarde.
ai-trim-reason-pinned = Fijada en Hoy — prioridad protegida.
ai-trim-reason-urgent = Plazo fijo en menos de { $hours } h — protegida en Hoy.
ai-trim-reason-model-fallback = Equilibrada para que Hoy sea llevadero.
ai-trim-reason-not-mentioned = Se mantiene en Hoy dentro del plan.
ai-trim-reason-fits = Cabe de sobra en tu energía de hoy.
ai-trim-reason-break-down = Tarea grande: planea empezarla hoy durante 15 minutos, con un primer paso de 2 minutos.
ai-trim-reason-later = Aparcada en Más tarde para cuidar tu energía y evitar el agotamiento.
ai-trim-reason-tomorrow = Movida a mañana para que termines hoy con calma y sin prisas.
ai-trim-capacity = tu capacidad sostenible de { $minutes } min (con { $calendar } min de bloques de calendario)
ai-trim-summary-balanced = Tu día está equilibrado y es factible. ¡No hace falta ningún ajuste!
ai-trim-summary-optional = Tu día ya cabe en { $capacity }, así que estos cambios son opcionales.
ai-trim-summary-trimmed = Reducido de { $before } min a { $after } min para caber en { $capacity }.
ai-trim-summary-gentle = Es más que { $capacity }, así que una cosa cada vez es más que suficiente.
ai-trim-summary-leaves = Este plan deja { $after } min en Hoy. { $gentle }
ai-trim-summary-moved = Se movió lo que se podía mover, de { $before } min a { $after } min. El resto está fijado o es urgente, así que se queda. { $gentle }
ai-trim-summary-all-protected = Los { $before } min de hoy están todos fijados o son urgentes, así que se quedan. { $gentle }

## Pantalla de recuperación

vault-reason-device-key-missing =
    { $os ->
        [macos] Este Mac ya no puede abrir Orvane por sí solo. Esto pasa después de restablecer el sistema operativo, cambiar la placa base o restablecer un chip de seguridad. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas.
        [linux] Este ordenador ya no puede abrir Orvane por sí solo. Esto pasa después de restablecer el sistema operativo, cambiar la placa base o restablecer un chip de seguridad. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas.
       *[other] Este PC ya no puede abrir Orvane por sí solo. Esto pasa después de restablecer el sistema operativo, cambiar la placa base o restablecer un chip de seguridad. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas.
    }
vault-reason-device-unavailable =
    { $os ->
        [macos] Tu llavero de inicio de sesión no respondió a tiempo, así que Orvane no pudo abrir tus tareas por sí solo. Puede pasar justo después de iniciar sesión. Tus tareas están a salvo: elige Reintentar dentro de un momento, que suele funcionar, o escribe el código de tu kit de recuperación para abrirlas.
        [linux] Tu llavero no respondió a tiempo, así que Orvane no pudo abrir tus tareas por sí solo. Puede pasar justo después de iniciar sesión. Tus tareas están a salvo: elige Reintentar dentro de un momento, que suele funcionar, o escribe el código de tu kit de recuperación para abrirlas.
       *[other] El chip de seguridad de este PC no respondió a tiempo, así que Orvane no pudo abrir tus tareas por sí solo. Puede pasar justo después de iniciar sesión. Tus tareas están a salvo: elige Reintentar dentro de un momento, que suele funcionar, o escribe el código de tu kit de recuperación para abrirlas.
    }
vault-reason-denied = Esta cuenta no pudo abrir la clave de Orvane. Ocurre cuando iniciaste sesión con otro usuario o después de restablecer la contraseña de tu cuenta. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas.
vault-reason-code-not-accepted = Ese código no abre estas tareas. Comprueba que sea de tu kit de recuperación más reciente y que cada grupo coincida. No se cambió nada.
vault-reason-vault-damaged =
    { $os ->
        [macos] Una parte del archivo de claves de Orvane está dañada, así que este Mac no puede abrir tus tareas por sí solo. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas y Orvane reparará el archivo de claves.
        [linux] Una parte del archivo de claves de Orvane está dañada, así que este ordenador no puede abrir tus tareas por sí solo. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas y Orvane reparará el archivo de claves.
       *[other] Una parte del archivo de claves de Orvane está dañada, así que este PC no puede abrir tus tareas por sí solo. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas y Orvane reparará el archivo de claves.
    }
vault-reason-vault-missing-backup-copy-found = Falta el archivo de claves de Orvane (vault.json), pero Orvane encontró su copia de seguridad. Tus tareas están a salvo: escribe el código de tu kit de recuperación para abrirlas y Orvane volverá a poner el archivo de claves en su sitio.
vault-reason-vault-missing =
    { $os ->
        [macos] Falta el archivo de claves de Orvane (vault.json) y no se encontró ninguna copia. Tus tareas siguen en este Mac, pero permanecen bloqueadas sin ese archivo, y el código del kit de recuperación solo funciona junto con él. Busca una copia de vault.json, vuelve a ponerla en la carpeta de Orvane y elige Reintentar.
        [linux] Falta el archivo de claves de Orvane (vault.json) y no se encontró ninguna copia. Tus tareas siguen en este ordenador, pero permanecen bloqueadas sin ese archivo, y el código del kit de recuperación solo funciona junto con él. Busca una copia de vault.json, vuelve a ponerla en la carpeta de Orvane y elige Reintentar.
       *[other] Falta el archivo de claves de Orvane (vault.json) y no se encontró ninguna copia. Tus tareas siguen en este PC, pero permanecen bloqueadas sin ese archivo, y el código del kit de recuperación solo funciona junto con él. Busca una copia de vault.json, vuelve a ponerla en la carpeta de Orvane y elige Reintentar.
    }
vault-reason-vault-unreadable =
    { $os ->
        [macos] El archivo de claves de Orvane (vault.json) y sus copias están dañados. Tus tareas siguen en este Mac, pero permanecen bloqueadas hasta que vuelva una copia buena de vault.json. Pon una copia en la carpeta de Orvane y elige Reintentar.
        [linux] El archivo de claves de Orvane (vault.json) y sus copias están dañados. Tus tareas siguen en este ordenador, pero permanecen bloqueadas hasta que vuelva una copia buena de vault.json. Pon una copia en la carpeta de Orvane y elige Reintentar.
       *[other] El archivo de claves de Orvane (vault.json) y sus copias están dañados. Tus tareas siguen en este PC, pero permanecen bloqueadas hasta que vuelva una copia buena de vault.json. Pon una copia en la carpeta de Orvane y elige Reintentar.
    }
vault-reason-wrong-key = El archivo de claves de Orvane (vault.json) no corresponde a tus tareas: puede que esté dañado o que lo haya sustituido otra copia. Tus tareas no se abrieron ni se cambiaron. El código del kit de recuperación no puede arreglar esto: vuelve a poner la copia correcta de vault.json en la carpeta de Orvane y elige Reintentar.
vault-reason-vault-from-newer-version = Estas tareas se guardaron con una versión más reciente de Orvane y esta versión no puede leerlas. Tus tareas están a salvo y no se cambiaron. Actualiza Orvane y vuelve a abrirlo.
vault-reason-database-missing-leftover-only = Falta el archivo de tu lista de tareas y no hay ninguna copia de seguridad. Orvane encontró una copia más antigua y sin cifrar de tus tareas, de antes de que se cifraran. Cifra esa copia para recuperar esas tareas (faltará lo que cambiaste después) o empieza con una lista vacía.
vault-reason-database-missing =
    { $backups ->
        [one] Falta el archivo de tu lista de tareas, pero Orvane tiene una copia de seguridad. No necesitas tu kit de recuperación para esto. Restaura una copia para recuperar tus tareas o empieza con una lista vacía (las copias se conservan).
       *[other] Falta el archivo de tu lista de tareas, pero Orvane tiene { $backups } copias de seguridad. No necesitas tu kit de recuperación para esto. Restaura una copia para recuperar tus tareas o empieza con una lista vacía (las copias se conservan).
    }
vault-reason-database-missing-and-leftover =
    { $backups ->
        [one] Falta el archivo de tu lista de tareas, pero Orvane tiene una copia de seguridad. No necesitas tu kit de recuperación para esto. Restaura una copia para recuperar tus tareas o empieza con una lista vacía (las copias se conservan). Orvane también encontró una copia más antigua y sin cifrar de tus tareas que puede cifrar en su lugar.
       *[other] Falta el archivo de tu lista de tareas, pero Orvane tiene { $backups } copias de seguridad. No necesitas tu kit de recuperación para esto. Restaura una copia para recuperar tus tareas o empieza con una lista vacía (las copias se conservan). Orvane también encontró una copia más antigua y sin cifrar de tus tareas que puede cifrar en su lugar.
    }
vault-reason-database-from-newer-version = Estos datos se guardaron con un Orvane más reciente. Instala la última versión para abrirlos.
vault-reason-only-backups-found =
    { $os ->
        [macos] En este Mac solo quedan las copias de seguridad de Orvane: la lista de tareas y su archivo de claves ya no están. Las tareas de las copias están a salvo: escribe el código de tu kit de recuperación y Orvane restaurará la copia más reciente que funcione.
        [linux] En este ordenador solo quedan las copias de seguridad de Orvane: la lista de tareas y su archivo de claves ya no están. Las tareas de las copias están a salvo: escribe el código de tu kit de recuperación y Orvane restaurará la copia más reciente que funcione.
       *[other] En este PC solo quedan las copias de seguridad de Orvane: la lista de tareas y su archivo de claves ya no están. Las tareas de las copias están a salvo: escribe el código de tu kit de recuperación y Orvane restaurará la copia más reciente que funcione.
    }
vault-reason-backups-without-key-file = Orvane encontró copias de seguridad de tus tareas, pero no el archivo de claves que las abre. Si tienes una copia de vault.json (en OneDrive, en el Historial de archivos, en una memoria USB), vuelve a ponerla en la carpeta de Orvane y elige Reintentar. O empieza de cero: tus copias antiguas se guardarán aparte.
vault-reason-backups-without-key-file-named = Orvane encontró copias de seguridad de tus tareas, pero no el archivo de claves que las abre. Si tienes una copia de vault.json (en OneDrive, en el Historial de archivos, en una memoria USB), vuelve a ponerla en la carpeta { $folder } y elige Reintentar. O empieza de cero: tus copias antiguas se guardarán aparte.
vault-corrupt-chosen-backup-failed = La copia de seguridad que elegiste no pasó la comprobación de Orvane, así que no se cambió nada. Orvane dejó el archivo dañado donde está y no borró nada. Elige otra copia o deja que Orvane elija la más reciente que funcione.
vault-corrupt-with-backups = Tu base de datos de tareas está dañada y Orvane no pudo sustituirla por una copia de seguridad. Orvane dejó el archivo dañado donde está y no borró nada. Elige una copia de seguridad para restaurar. Puede que falten tus cambios más recientes.
vault-corrupt-no-backups =
    { $os ->
        [macos] Tu base de datos de tareas está dañada y Orvane no pudo sustituirla por una copia de seguridad. Orvane dejó el archivo dañado donde está y no borró nada. No hay ninguna copia en este Mac que restaurar. Si tienes una copia de la carpeta de Orvane (en una carpeta en la nube, en una memoria USB o en otro Mac), vuelve a poner su orvane.db y reinténtalo.
        [linux] Tu base de datos de tareas está dañada y Orvane no pudo sustituirla por una copia de seguridad. Orvane dejó el archivo dañado donde está y no borró nada. No hay ninguna copia en este ordenador que restaurar. Si tienes una copia de la carpeta de Orvane (en una carpeta en la nube, en una memoria USB o en otro ordenador), vuelve a poner su orvane.db y reinténtalo.
       *[other] Tu base de datos de tareas está dañada y Orvane no pudo sustituirla por una copia de seguridad. Orvane dejó el archivo dañado donde está y no borró nada. No hay ninguna copia en este PC que restaurar. Si tienes una copia de la carpeta de Orvane (en una carpeta en la nube, en una memoria USB o en otro PC), vuelve a poner su orvane.db y reinténtalo.
    }
vault-failure-platform-not-supported = Esta versión de Orvane guarda tus claves de cifrado con el sistema operativo, y este todavía no es compatible.

## Un paso fallido del arranque

vault-failure = Orvane no pudo { $step } porque { $why }. Tus tareas no se cambiaron.
vault-failure-step =
    { $step ->
        [save-the-vault] guardar la bóveda
        [save-the-vault-backup] guardar la copia de la bóveda
        [encrypt-your-tasks] cifrar tus tareas
        [set-aside-the-old-migration] apartar la migración anterior
        [read-the-old-database] leer la base de datos anterior
        [open-the-restored-backup] abrir la copia restaurada
        [keep-your-old-backups-aside] guardar aparte tus copias antiguas
        [find-the-unlocked-vault] encontrar la bóveda desbloqueada
        [create-the-backups-folder] crear la carpeta de copias de seguridad
        [set-aside-the-damaged-database] apartar la base de datos dañada
        [read-the-vault] leer la bóveda
        [read-the-vault-backup] leer la copia de la bóveda
        [read-the-database] leer la base de datos
        [put-the-backup-in-place] poner la copia en su sitio
        [protect-a-new-key] proteger una nueva clave
        [list-the-backups] listar las copias de seguridad
        [finish-erasing-your-data] terminar de borrar tus datos
        [find-its-data-folder] encontrar su carpeta de datos
        [create-the-recovery-kit] crear el kit de recuperación
        [create-the-database] crear la base de datos
        [create-its-data-folder] crear su carpeta de datos
        [create-a-new-key] crear una nueva clave
        [create-a-new-database] crear una nueva base de datos
        [open-the-encrypted-database] abrir la base de datos cifrada
        [move-your-tasks] mover tus tareas
       *[open-your-tasks] abrir tus tareas
    }
vault-failure-why-disk-full = el disco está lleno. Libera espacio y elige Reintentar
vault-failure-why-file-locked-move = otro programa está usando tu antiguo archivo de tareas (a menudo un Orvane anterior que sigue abierto en el área de notificación). Cierra la otra ventana de Orvane y elige Reintentar
vault-failure-why-file-locked = otro programa (a menudo un antivirus o una aplicación de sincronización) está usando los archivos de Orvane. Espera un momento y elige Reintentar
vault-failure-why-no-permission = el sistema operativo denegó el acceso a los archivos de Orvane. Comprueba que tu cuenta sea propietaria de la carpeta de Orvane y pueda leer y escribir en ella, y elige Reintentar
vault-failure-why-no-device-protector =
    { $os ->
        [windows] Orvane no pudo proteger una clave nueva en este PC. Inténtalo de nuevo o reinicia antes tu PC
        [macos] Orvane no pudo proteger una clave nueva en este Mac. Inténtalo de nuevo o reinicia antes tu Mac
       *[other] Orvane no pudo proteger una clave nueva en este ordenador. Inténtalo de nuevo o reinicia antes tu ordenador
    }
vault-failure-why-key-folder-open = la carpeta que guarda la clave de este ordenador, { $folder }, está abierta a otros usuarios, que podrían haber puesto en ella una clave suya o haberla leído. Si nadie más pudo hacerlo, haz privada la carpeta con el comando chmod 700 "{ $folder }" en una terminal y elige Reintentar; si alguien pudo, mueve la carpeta a otro sitio y elige Reintentar
vault-failure-why-conflict = se encontraron dos copias antiguas de tus tareas. No se cambió nada
vault-failure-why-io =
    { $os ->
        [windows] algo salió mal al leer los archivos de Orvane. Inténtalo de nuevo; si vuelve a pasar, reinicia tu PC
        [macos] algo salió mal al leer los archivos de Orvane. Inténtalo de nuevo; si vuelve a pasar, reinicia tu Mac
       *[other] algo salió mal al leer los archivos de Orvane. Inténtalo de nuevo; si vuelve a pasar, reinicia tu ordenador
    }

## Palabras de confirmación

confirm-word-erase = BORRAR
confirm-word-rotate = ROTAR

## Nombres de archivo y de listas

file-name-export = Exportación de Orvane { $date }
file-name-recovery-kit = Kit de recuperación de Orvane
file-name-unknown = el archivo
list-inbox-name = Entrada
