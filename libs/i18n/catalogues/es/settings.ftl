### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Idioma
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (versión preliminar)
# Heading of the regional format card.
settings-region-title = Formato regional
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = Las fechas se ven así: { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = Tú


## Settings page, theme and language (settings screen)

settings-breadcrumb = Dónde estás en Configuración
settings-open = Abrir
licences-close = Cerrar
settings-section-account = Cuenta
settings-section-appearance = Apariencia
settings-section-capture = Captura
settings-section-ai = Motor de IA
settings-section-focus = Concentración
settings-section-reminders = Recordatorios
settings-section-calendar = Calendario
settings-section-privacy = Privacidad y cifrado
settings-section-sync = Sincronización
settings-section-connections = Conexiones de agentes
settings-section-about = Acerca de
# The settings record could not be read; the program runs on defaults.
settings-unreadable = No se pudo leer tu configuración, así que Orvane usa por ahora los valores predeterminados. Los cambios no se guardan hasta que se resuelva.
settings-not-saved = No guardado.
settings-not-saved-text = Tus cambios se aplican hasta que cierres Orvane.
settings-account-title = Tu cuenta
settings-account-description = Inicia sesión para sincronizar y compartir tus listas.
settings-account-sign-out = Cerrar sesión
settings-account-signing-out = Cerrando sesión…
settings-account-delete = Eliminar cuenta
# Label of the theme combo box.
settings-theme = Tema
settings-theme-description = Claro, oscuro o como tu sistema.
settings-theme-light = Claro
settings-theme-dark = Oscuro
settings-theme-auto = Usar la configuración del sistema
# First entry of the language list. $name is the system language's own name.
settings-language-system = Usar la configuración del sistema ({ $name })
settings-language-description = El idioma de los menús, botones y mensajes.
# First entry of the regional format list. $example is a date in the system's format.
settings-region-system = Usar la configuración del sistema ({ $example })
# $example is a date, a time and a number in the chosen format.
settings-region-description = Fechas, horas y números: { $example }
settings-capture-remind-title = Recordarme a la hora que escribo
settings-capture-remind-description = Una tarea escrita con una hora recibe un recordatorio a esa hora.
settings-capture-dates = Fechas
settings-capture-dates-description = Cómo se lee una fecha escrita como 3/4.
# $example is a day and month in the region's format.
settings-capture-dates-system = Como en mi región ({ $example })
settings-capture-dates-month-first = Primero el mes (3/4 es el 4 de marzo)
settings-capture-dates-day-first = Primero el día (3/4 es el 3 de abril)
settings-capture-learning-title = Aprendizaje
settings-capture-learning-description = La captura aprende qué lista, esfuerzo y tiempo sueles elegir.
settings-capture-forget-title = Olvidar lo que aprendió la captura
settings-capture-forget-description = Volver a aprender desde cero.
settings-capture-forget = Olvidar
settings-capture-forget-armed = Haz clic otra vez para olvidar
settings-capture-forgot = La captura olvidó lo que había aprendido.
settings-capture-forget-failed = La captura no pudo olvidar lo aprendido. Inténtalo de nuevo.
settings-learned-title = Lo que aprendió la captura
settings-learned-count = { $count ->
    [one] Un hábito aprendido
   *[other] { $count } hábitos aprendidos
}
settings-learned-empty = Aún no se ha aprendido nada.
settings-learned-description = La captura rellena esto por ti. Olvida uno para que deje de hacerlo.
# $word is the word typed, $label what capture fills in for it.
settings-learned-habit = «{ $word }» → { $label }
# $habit is the line above, $field names what it sets.
settings-learned-habit-field = { $habit } ({ $field })
settings-learned-field = { $field ->
    [list] lista
    [emotional_weight] esfuerzo
   *[estimate_minutes] tiempo
}
learned-step-kind = tipo de paso { $kind }
settings-learned-kept = Aceptado { $kept ->
    [one] { $kept } vez
   *[other] { $kept } veces
}
settings-learned-kept-dismissed = Aceptado { $kept ->
    [one] { $kept } vez
   *[other] { $kept } veces
}, descartado { $dismissed ->
    [one] { $dismissed } vez
   *[other] { $dismissed } veces
}
settings-learned-forget = Olvidar
settings-learned-forget-failed = No se pudo olvidar ese hábito. Inténtalo de nuevo.
settings-ai-title = Motor de IA
settings-ai-row-description = De dónde vienen las sugerencias y la ayuda para planificar.
settings-capacity = Capacidad diaria
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } horas de trabajo planificado al día
settings-capacity-less = Menos
settings-capacity-more = Más
settings-sound = Sonido al completar
settings-sound-description = Un sonido breve al completar una tarea.
settings-display-name = Tu nombre
settings-display-name-description = Cómo te saluda Orvane.
settings-notifications = { $os ->
    [macos] Notificaciones de macOS
    [linux] Notificaciones del escritorio
   *[other] Notificaciones de Windows
}
settings-notifications-status = { $status ->
    [on] Las notificaciones están activadas.
    [off] Las notificaciones están desactivadas para Orvane.
    [sync-error] No se pudieron programar los recordatorios. Se volverá a intentar en breve.
    [unavailable] Las notificaciones no están disponibles en este escritorio: ningún servicio de notificaciones responde.
   *[unknown] Se desconoce el estado de las notificaciones.
}
settings-notifications-test = Enviar prueba
settings-notifications-open = Abrir la configuración de notificaciones
settings-notifications-test-failed = No se pudo mostrar el recordatorio de prueba.
settings-notifications-desktop-only = Las notificaciones funcionan en la aplicación de escritorio.
settings-sandbox-note = Esto es un entorno de pruebas de desarrollo, así que tu sistema real no cambia.
settings-quiet = Horas de silencio
settings-quiet-description = Sin recordatorios entre estas horas.
settings-quiet-from = Desde
settings-quiet-to = Hasta
settings-checkins = Revisiones
settings-checkins-description = Un vistazo breve a tu día a las horas que elijas.
settings-checkin = { $slot ->
    [morning] Revisión de la mañana
    [midday] Revisión del mediodía
   *[evening] Revisión de la tarde
}
settings-about-os = { $os ->
    [macos] macOS
    [linux] Linux
   *[other] Windows
}
settings-launch-at-login = Abrir al iniciar sesión
settings-launch-at-login-description = Iniciar Orvane en segundo plano al iniciar sesión.
settings-launch-at-login-failed = No se pudo cambiar el inicio al iniciar sesión.
settings-shortcut = Atajo de captura rápida
settings-shortcut-description = Púlsalo en cualquier sitio para añadir una tarea.
settings-shortcut-saved = Atajo guardado.
settings-calendar-import = Importar calendario
settings-calendar-import-description = Las horas ocupadas de un archivo .ics mantienen tu plan realista.
settings-calendar-loaded = { $count ->
    [one] Un bloque ocupado hoy.
   *[other] { $count } bloques ocupados hoy.
}
settings-calendar-loaded-all = { $count } bloques ocupados hoy, { $all } en total.
settings-calendar-choose = Elegir archivo .ics
settings-calendar-clear = Vaciar calendario
settings-privacy-title = Privacidad y cifrado
settings-privacy-row = { $lock ->
    [on] Cifrado en este dispositivo. El bloqueo de la app está activado.
   *[off] Cifrado en este dispositivo. El bloqueo de la app está desactivado.
}
settings-privacy-row-loading = Comprobando…
settings-sync-title = Sincronización
settings-sync-row = Mantén tus listas iguales en tus ordenadores.
settings-connections-title = Conexiones de agentes
settings-connections-row = Deja que herramientas de IA trabajen con tus tareas.
settings-about-title = Acerca de Orvane
settings-about-version-number = Versión { $version }
settings-about-version-unknown = Versión desconocida
settings-about-unknown = Versión desconocida
settings-about-encrypted = Cifrado
settings-about-only-here = Solo en este dispositivo
settings-about-this-device = Este dispositivo
settings-about-tagline = Un lugar tranquilo para lo que tienes que hacer.
settings-about-updates = Actualizaciones
settings-about-check = Buscar actualizaciones
settings-about-app-info = Información de la app
settings-about-copy = Copiar
settings-about-copied = Copiado
settings-about-copy-failed = No se pudo copiar
settings-about-copied-announce = Información de la app copiada.
settings-about-copy-failed-announce = No se pudo copiar la información de la app.
# One line of the copied app info.
settings-about-copy-row = { $label }: { $value }
settings-about-name = Nombre
settings-about-version = Versión
settings-about-runs-on = Funciona en
settings-about-your-data = Tus datos
settings-about-data-value = Cifrados, en este dispositivo
settings-about-made-by = Creado por
settings-about-open-source = Código abierto
settings-about-licences = Licencias de código abierto
settings-about-view-licences = Ver licencias
licences-title = Licencias de código abierto
licences-intro = Orvane está hecho con estas piezas de código abierto.
licences-failed = No se pudieron cargar las licencias: { $error }
settings-password-show = Mostrar contraseña
settings-password-hide = Ocultar contraseña
settings-ai-key-show = Mostrar clave
settings-ai-key-hide = Ocultar clave

## Privacy & encryption, app lock and passcode

app-lock-name = Bloqueo de la app
# $on is "on" while the lock is being turned on, "off" while it is turned off.
app-lock-confirming = { $on ->
    [on] Confirma con Windows Hello para activar el bloqueo…
   *[off] Confirma con Windows Hello para desactivar el bloqueo…
}
# $reason says why no method can be used.
app-lock-create-instead = { $reason } Crea un código de acceso para usar el bloqueo de la app.
app-lock-hello-unavailable-pc = Windows Hello no está configurado en este equipo.
app-lock-create-passcode = Crea un código de acceso para usar el bloqueo de la app.
app-lock-by-passcode = Orvane se bloquea y se abre con tu código de acceso.
app-lock-by-hello = Orvane se bloquea y se abre con Windows Hello.
app-lock-after = Bloquear tras
app-lock-after-description = Orvane se bloquea cuando no lo has usado durante este tiempo.
# $minutes is the idle time; 0 means never.
app-lock-idle = { $minutes ->
    [0] Nunca
    [one] { $minutes } minuto
   *[other] { $minutes } minutos
}
app-lock-now = Bloquear ahora
app-lock-turn-title = Cambiar el bloqueo de la app
app-lock-turn-text = Escribe tu código de acceso para cambiar el bloqueo de la app.
app-lock-turn = Cambiar
app-lock-change-failed = No se pudo cambiar el bloqueo de la app. Inténtalo de nuevo.
passcode-create-open = Crear código de acceso…
passcode-unlock-with = Desbloquear con
passcode-unlock-with-description = Elige cómo se abre Orvane cuando está bloqueado.
passcode-unlock-with-no-hello = Este equipo no tiene Windows Hello, así que Orvane se abre con el código de acceso.
passcode-unlock-with-passcode-only = En este equipo, Orvane se abre con tu código de acceso.
lock-method-system = Windows Hello
# $kind is pin or password; $paused is "yes" after 10 wrong tries.
passcode-settings-set = { $paused ->
    [yes] { $kind ->
        [pin] Hay un PIN. Está en pausa tras 10 intentos fallidos.
       *[password] Hay una contraseña. Está en pausa tras 10 intentos fallidos.
    }
   *[no] { $kind ->
        [pin] Hay un PIN.
       *[password] Hay una contraseña.
    }
}
passcode-settings-unset = No hay código de acceso.
passcode-change-open = Cambiar…
passcode-remove-open = Quitar…
passcode-switch-title = Cambiar cómo se desbloquea Orvane
passcode-switch-text-hello = Escribe tu código de acceso. Después confirma Windows Hello.
passcode-switch = Cambiar
passcode-method-unreadable = No se pudieron leer los ajustes del bloqueo, así que la forma de desbloquear sigue igual.
settings-privacy-backup-disk-full = La última copia de seguridad falló: el disco está lleno.
settings-privacy-backup-failed = La última copia de seguridad falló. Orvane lo intentará mañana.
settings-privacy-damaged = Tu base de datos está dañada. Restaura una copia de seguridad más abajo.
settings-privacy-plaintext-leftover = En este equipo queda una copia sin cifrar de una versión anterior.
settings-privacy-cloud-folder = Tu carpeta de datos está dentro de una carpeta sincronizada en la nube.
settings-privacy-encrypted = Tus tareas están cifradas
settings-privacy-only-you = Solo tú puedes abrirlas, en este equipo o con tu kit de recuperación.
settings-privacy-check-failed = Orvane no pudo comprobar el cifrado
settings-privacy-still-encrypted = Tus tareas siguen cifradas.
settings-privacy-checking = Comprobando…
settings-privacy-unlocks-with = Se desbloquea con
settings-privacy-unlock-tpm = El chip de seguridad de este equipo
settings-privacy-unlock-both = El chip de seguridad de este equipo y tu inicio de sesión
settings-privacy-unlock-dpapi = Tu inicio de sesión en este equipo
settings-privacy-unlock-user-key = Tu propia clave, guardada en el llavero de tu sesión o en un archivo privado
# $method is the system's key store.
settings-privacy-unlock-other = { $method ->
    [keychain] El llavero
    [secret_service] El llavero de tu escritorio
    [sandbox_file] Un archivo de clave en la carpeta de la app
   *[none] Nada en este equipo: solo tu kit de recuperación
}
settings-privacy-unlock-device = Este equipo
settings-privacy-unlock-note-kit = Guarda tu kit de recuperación: abre tus tareas si el chip no puede.
settings-privacy-unlock-note-chip = El chip aún no ha abierto tus tareas.
settings-privacy-disk = Cifrado del disco
settings-privacy-disk-on = Activado
settings-privacy-disk-off = Desactivado
settings-privacy-disk-unknown = Orvane no puede saberlo en este sistema.
settings-privacy-backups-title = Copias de seguridad
# $date is the last backup's day, $count how many are kept.
settings-privacy-backups = { $count ->
    [one] La última el { $date }. Se guarda { $count } copia.
   *[other] La última el { $date }. Se guardan { $count } copias.
}
settings-privacy-backups-none = Aún no hay copias de seguridad.
settings-privacy-what = Qué protege
settings-privacy-protects = Protege tus tareas cuando
settings-privacy-protects-lost = este equipo se pierde o te lo roban;
settings-privacy-protects-lost-note = Sin tu inicio de sesión en este equipo o tu kit de recuperación, el archivo de tareas no se puede leer.
settings-privacy-protects-accounts = alguien entra con otra cuenta en este equipo;
settings-privacy-protects-copies = copias de tus archivos acaban en otro sitio;
settings-privacy-protects-copies-note = Un archivo copiado o una copia de seguridad no se pueden leer sin la clave de este equipo o tu kit de recuperación.
settings-privacy-protects-us = alguien nos las pide.
settings-privacy-protects-us-note = Tus tareas se quedan en este equipo y nunca tenemos una clave para ellas.
settings-privacy-not-protects = No las protege de
settings-privacy-not-apps = los programas que ejecutas en este equipo;
settings-privacy-not-apps-note = Se ejecutan como tú y pueden pedir la misma clave que usa Orvane.
settings-privacy-not-unlocked = alguien que use este equipo mientras Orvane está desbloqueado;
settings-privacy-not-plain = los archivos que exportas o imprimes, que no están cifrados;
settings-privacy-not-notifications = los recordatorios que muestra tu escritorio y que puede guardar;
settings-privacy-not-notifications-note = Los recordatorios privados omiten el título de la tarea.
settings-privacy-not-losing = perder a la vez este equipo y tu kit de recuperación.
settings-privacy-tech = Detalles técnicos
settings-privacy-tech-encryption = Cifrado
settings-privacy-tech-keys-changed = Último cambio de claves
settings-privacy-tech-older-backups = Copias anteriores
settings-privacy-tech-older-backups-text = Las copias de antes del último cambio de claves se apartan.
settings-section-recovery = Recuperación
settings-section-locks = Bloqueos
settings-section-your-data = Tus datos
settings-privacy-ai-title = IA
settings-privacy-ai-offline = Las funciones de IA se ejecutan en este equipo: no se envía nada a ninguna parte.
settings-privacy-ai-unset = Tu motor de IA está configurado en otro sitio; lo que se le pide sale de este equipo.
settings-export-title = Exportar tus tareas
settings-export-description = Guarda una copia cifrada o exporta tus tareas desde «Copia e importación».
settings-not-in-this-build = Esta versión de Orvane todavía no lo tiene.
settings-section-danger = Zona de peligro
settings-kit-title = Kit de recuperación
settings-kit-unknown = Orvane no pudo leer el estado de tu kit.
settings-kit-set-up = Configurar kit
# $date is when the kit was confirmed.
settings-kit-verified = Confirmado el { $date }.
settings-kit-new = Crear un kit nuevo
# $date is when the kit was saved.
settings-kit-saved = Guardado el { $date }, aún sin confirmar.
settings-kit-confirm = Confirmar kit
settings-kit-not-set-up = Aún no configurado.
# $date is when a rotation is allowed again.
settings-rotate-wait = Podrás renovar las claves de nuevo después del { $date }.
settings-rotate-description = Crea claves nuevas y un nuevo kit de recuperación.
settings-rotate-open = Renovar claves…
settings-restore-restarting = Orvane se reinicia para restaurar la copia.
settings-restore-requested = La copia se restaurará en el próximo inicio.
settings-restore-title = Restaurar una copia de seguridad
settings-restore-description = Orvane se reinicia y abre la copia que elijas.
settings-restore-open = Restaurar una copia…
settings-restore-which = Qué copia
settings-restore-newest = La copia más reciente que funcione (recomendado)
settings-restore-restarting-button = Reiniciando…
settings-restore-go = Reiniciar y restaurar
settings-restore-failed = No se pudo restaurar la copia.
settings-erase-title = Borrar todos los datos
settings-erase-description = Elimina todas las tareas, listas, ajustes y copias de este equipo.
settings-erase-open = Borrar todos los datos…
settings-duplicates-title = Listas con el mismo nombre
settings-duplicates-text = Algunas de tus listas tienen el mismo nombre. No se combina nada; cambia el nombre de una para distinguirlas.
# $count is the number of open tasks in the list; $first is "yes" for the first list of that name.
settings-duplicates-open = { $first ->
    [yes] Tareas abiertas: { $count } (la primera con este nombre)
   *[other] Tareas abiertas: { $count }
}
settings-duplicates-rename = Cambiar nombre…
settings-private-reminders = Recordatorios privados
settings-private-reminders-description = Las notificaciones avisan de un recordatorio sin nombrar la tarea.
settings-ai-provider = Proveedor
settings-ai-provider-name = { $provider ->
    [heuristic] Heurística sin conexión
    [ollama] Ollama / Local
   *[other] { $provider }
}
settings-ai-base-url = URL base
settings-ai-model = Modelo
settings-ai-model-loading = Cargando modelos…
settings-ai-model-choose = Elige un modelo
settings-ai-model-recommended = Recomendado
settings-ai-model-other = Otro…
settings-ai-model-local = El modelo que ejecuta tu servidor local.
settings-ai-model-cloud = Recomendado elige por ti el modelo que sugiere el proveedor.
settings-ai-key = Clave de API
settings-ai-key-description = Un servidor local no suele necesitar clave.
settings-ai-key-description-cloud = Se guarda cifrada en este equipo y solo se envía al proveedor.
settings-ai-key-placeholder = Pega tu clave de API
settings-ai-key-placeholder-local = Opcional
settings-ai-key-save = Guardar clave
settings-ai-key-replace = Reemplazar clave
settings-ai-key-remove = Quitar clave
settings-ai-key-save-failed = La clave no se guardó. Inténtalo de nuevo.
settings-ai-key-removed = Se quitó la clave de API.
settings-ai-key-remove-failed = No se pudo quitar la clave. Inténtalo de nuevo.
settings-ai-get-key = Obtener una clave de { $provider }
settings-ai-key-empty = Escribe o pega primero una clave.
settings-ai-test = Probar conexión
settings-ai-test-button = Probar conexión
settings-ai-testing = Probando la conexión de IA...
settings-ai-test-ok = La conexión funciona.
settings-ai-test-failed = La conexión no funcionó: { $error }
settings-ai-test-key-not-saved = La clave nueva aún no está guardada: pulsa Guardar clave para usarla.

## Agent connections

bridge-unavailable = Agent connections aren’t part of this copy of Orvane.
bridge-enable-title = Permitir que se conecten agentes de IA
bridge-enable-text = AI tools on this computer can read and change the lists you choose.
bridge-agents-section = Agentes de IA
bridge-status-title = Estado
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Checking…
    [failed] Orvane couldn’t read the agent connections.
    [unavailable] Not available in this copy of Orvane.
    [off] Off. No agent can connect.
    [listening] On. Agents you added can connect.
    [no-agents] On, but no agent is added yet.
   *[not-listening] On, but agents can’t reach Orvane right now.
}
bridge-locked-note = While Orvane is locked, agents can’t read or change anything.
# $error is the reason.
bridge-listener-problem = Agents can’t reach Orvane: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } is waiting for your OK.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } requests are waiting for your OK, from { $names }.
bridge-review-open = Revisar
bridge-activity-see = Ver lo que hicieron los agentes
bridge-activity-see-text = Every change an agent made, with Undo.
bridge-add-open = Añadir agente…
bridge-add-text = Give an AI tool its own key and choose what it may do.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] Paused: it came back with a restored backup. Review it before it connects again.
   *[other] Paused until you review it.
}
bridge-perms-read-only = Puede leer
bridge-perms-none = Sin permisos
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Read
    [write] Add and change
    [delete] Delete
    [import] Import
    [export_encrypted] Encrypted export
    [export_plain] Plain export
    [share] Share
   *[other] { $permission }
}
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] See tasks, steps and lists.
    [write] Add tasks and steps, change and complete them.
    [delete] Delete tasks, steps and lists. Many deletions at once wait for your OK.
    [import] Bring tasks in from files. Waits for your OK.
    [export_encrypted] Make encrypted exports.
    [export_plain] Make exports anyone can read. Waits for your OK.
    [share] Share lists with other people. Waits for your OK.
   *[other] { $permission }
}
bridge-permission-always-on = Siempre activado
bridge-lists-all = Todas las listas
bridge-lists-some = Solo estas listas
bridge-lists-none = Ninguna lista
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] one list gone
   *[other] { $count } lists gone
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Last connected { $when } from { $program }
   *[no] Last connected { $when }
}
# $when is a date and time.
bridge-client-last-used = Último uso { $when }
bridge-client-not-used = Aún sin usar
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Activity of { $name }
    [access] Access of { $name }
    [review] Review { $name }
   *[revoke] Revoke { $name }
}
bridge-action-activity = Actividad
bridge-action-review = Revisar…
bridge-action-revoke = Revocar…
bridge-which-tool = Qué herramienta
bridge-preset-other = Otra
bridge-name-help = The name you’ll see in the activity and in its requests.
bridge-cloud-title = What the agent reads goes to its AI service
bridge-cloud-notice = Most AI tools send what they read to the company that runs their model. Choose only the lists you’re happy to share.
bridge-add-title = Añadir un agente
bridge-add = Añadir agente
bridge-adding = Añadiendo…
bridge-name-missing = Ponle un nombre al agente.
bridge-lists-missing = Elige al menos una lista, o Todas las listas.
bridge-turn-on = Activar
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Agent connections are on.
   *[no] Agent connections are off.
}
# $name is the agent’s name.
bridge-added-announce = Se añadió { $name }.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Set up { $name }
   *[access] Access of { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Add this to Claude’s MCP settings (.mcp.json or claude_desktop_config.json) as the server “{ $server }”.
    [codex] Add this to Codex’s config.toml as the server “{ $server }”.
    [gemini-cli] Add this to Gemini CLI’s settings.json as the server “{ $server }”.
    [grok] Add this to Grok Build’s config.toml as the server “{ $server }”.
   *[other] Add this to your tool’s MCP settings as the server “{ $server }”.
}
bridge-codex-approval = Codex asks before each tool call unless you allow Orvane’s tools in its settings.
bridge-codex-comment = To let Codex use Orvane’s tools without asking each time, remove the hash below.
bridge-setup-label = Configuración
bridge-copy-setup = Copiar configuración
bridge-copy-key = Copiar clave
bridge-key-stored = The agent’s key is kept in your keyring, so the set-up needs no key.
bridge-key-copy-now = Copia la clave ahora
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane couldn’t keep this key in your keyring, so it’s shown only this once. Put it in place of { $placeholder } in the set-up.
bridge-paste-key-here = PASTE-THE-KEY-HERE
bridge-key-label = Clave
# $what is what was copied.
bridge-copied = { $what ->
    [setup] The set-up was copied.
    [token] The key was copied.
   *[failed] Orvane couldn’t copy it. Select the text and copy it yourself.
}
bridge-done-button = Listo
# $name is the agent’s name.
bridge-revoke-title = ¿Revocar a { $name }?
bridge-revoke-text = Its key stops working at once, and it can’t read or change anything any more.
bridge-revoke = Revocar
bridge-revoking = Revocando…
# $name is the agent’s name.
bridge-revoked = Se revocó a { $name }.

## Agent activity, undo and requests

bridge-an-agent = Un agente
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } added { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [update_task] { $name } changed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [complete_task] { $name } completed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [delete_task] { $name } deleted { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
   *[other] { $name } made { $count ->
        [one] a change.
       *[other] { $count } changes.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } connected from { $program }.
   *[no] { $name } connected.
}
bridge-undone = Deshecho.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Undone, except { $fields }, which you changed since.
   *[other] Undone, except { $fields }, which you changed since.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Nothing was undone: you changed { $fields } since.
   *[other] Nothing was undone: you changed { $fields } since.
}
bridge-nothing-changed = No había nada que deshacer.
bridge-entry-you = Tú
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } connected from { $program }
   *[no] { $actor } connected
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } read { $count ->
    [one] one thing
   *[other] { $count } things
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } exported your tasks as plain text
   *[encrypted] { $actor } exported your tasks encrypted
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] a locked task
    [titled] { $noun ->
        [step] the step “{ $title }”
        [list] the list “{ $title }”
        [tag] the tag “{ $title }”
        [group] the group “{ $title }”
       *[task] “{ $title }”
    }
   *[untitled] { $noun ->
        [step] a step
        [list] a list
        [tag] a tag
        [group] a group
       *[task] a task
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } added { $what }
    [update_task] { $actor } changed { $what }
    [complete_task] { $actor } completed { $what }
    [reopen_task] { $actor } reopened { $what }
    [let_go_task] { $actor } let go of { $what }
    [skip_repeat] { $actor } skipped a repeat of { $what }
    [delete_task] { $actor } deleted { $what }
    [reorder_steps] { $actor } reordered the steps of { $what }
    [import_tasks] { $actor } imported { $what }
    [undo] { $actor } undid a change to { $what }
    [add_steps] { $actor } added { $what }
    [update_step] { $actor } changed { $what }
    [remove_step] { $actor } removed { $what }
    [create_list] { $actor } made { $what }
    [update_list] { $actor } changed { $what }
    [delete_list] { $actor } deleted { $what }
    [create_tag] { $actor } made { $what }
    [rename_tag] { $actor } renamed { $what }
    [delete_tag] { $actor } deleted { $what }
   *[other] { $actor } changed { $what }
}
bridge-activity-failed = No funcionó
bridge-activity-already-undone = Ya deshecho
bridge-activity-title = Actividad de los agentes
bridge-activity-help = What agents did. Undo puts back what an agent changed, but keeps what you changed since.
bridge-activity-agent = Agente
bridge-activity-all = Todos los agentes
bridge-activity-list = Actividad
bridge-activity-loading = Cargando…
bridge-activity-empty = Ningún agente ha hecho nada todavía.
# $name is the agent.
bridge-activity-empty-agent = { $name } hasn’t done anything yet.
bridge-activity-older = Mostrar anteriores
bridge-activity-undo = Deshacer
bridge-activity-undoing = Deshaciendo…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } wants to delete a list
    [delete_task] { $name } wants to delete a task
    [import_tasks] { $name } wants to import tasks
    [export_plain] { $name } wants a plain export
    [share] { $name } wants to share a list
    [share_group] { $name } wants to share a group
    [sharing] { $name } wants to change shared lists
   *[other] { $name } asks for your OK
}
# $name is a name.
bridge-confirm-quoted = “{ $name }”
bridge-confirm-list-gone = a list that no longer exists
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Delete the list { $list } and move its { $count ->
    [one] task
   *[other] { $count } tasks
} to { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Delete the task “{ $title }”.
bridge-confirm-delete-locked = Eliminar una tarea bloqueada.
bridge-confirm-delete-gone = Delete a task that no longer exists.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] Import { $count } tasks from a { $format } file.
   *[no] Import { $count } tasks from a file (“{ $format }”).
}
bridge-confirm-import = Importar tareas de un archivo.
# $lists are the lists tasks go to.
bridge-confirm-import-into = They go to { $lists }.
bridge-confirm-import-backup = This brings back lists from a backup.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } of them will be locked.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = Export { $count } tasks as { $format }.
# $count is the number of lists.
bridge-confirm-export-lists = They come from { $count } lists.
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count } locked tasks are in it, titles included.
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Share { $name } with { $person }
    [share_group] Share the group { $name } with { $person }
   *[other] Change how { $name } is shared with { $person }
} { $via ->
    [email] ({ $email })
   *[link] through a link
} as { $role ->
    [viewer] a viewer.
   *[collaborator] a collaborator.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = The group holds { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Put { $lists } into the group { $group }.
   *[none] Take { $list } out of its group.
}
# $name is the new name.
bridge-confirm-list-rename = It will be called “{ $name }”.
bridge-confirm-other = The agent asks to do something that needs your OK.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } will get { $lists }.
       *[nobody] Nobody new gets { $lists }.
    }
    [loses] { $who ->
        [known] { $people } will lose { $lists }.
       *[nobody] Nobody loses { $lists }.
    }
    [group_ends] The shared group { $group } ends.
   *[tasks] { $who ->
        [known] { $people } will see these tasks in { $lists }.
       *[nobody] The tasks go to { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] one more person
   *[other] { $count } more people
}
bridge-confirm-cannot-undo = Esto no se puede deshacer.
bridge-confirm-export-plain = Anyone who gets the file can read it.
bridge-confirm-not-possible = This can’t be done as asked any more
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] The list was deleted.
    [move-to-gone] The list its tasks would move to was deleted.
    [task-gone] The task was deleted.
   *[changed] Something it needs changed since.
}
bridge-confirm-undo-later = You can undo it later in the agent activity.
# $asked and $expires are times.
bridge-confirm-asked = Asked { $asked }. Waits until { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } de { $total }
bridge-confirm-approve = Aprobar
bridge-confirm-approving = Aprobando…
bridge-confirm-deny = Rechazar
bridge-confirm-denying = Rechazando…
bridge-confirm-review = Revisar
# $name is the agent.
bridge-confirm-answer-label = Responder a { $name }
bridge-request-gone = Esa solicitud ya no está esperando.
# $what is what was done.
bridge-done = { $what ->
    [list] The list was deleted.
    [task] The task was deleted.
    [import] The tasks were imported.
    [export] The export was made.
    [share] Sharing was changed.
    [lists] The lists were changed.
   *[other] Done.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = The list was deleted and its tasks moved to { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] It couldn’t be done: what it was about is gone.
    [not-allowed] It couldn’t be done: the agent may not do this any more.
    [changed] It couldn’t be done: something changed since.
   *[other] It couldn’t be done.
}
# $name is the agent.
bridge-denied = Se le dijo que no a { $name }.
# $error is the reason.
bridge-share-failed = Sharing didn’t work: { $error }
bridge-someone = alguien
passcode-confirm-text = Introduce tu código para confirmar que eres tú.
settings-connections-row-tools = Deja que las herramientas de IA trabajen con tus tareas.
settings-connections-row-off = Desactivado
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] On · one agent
   *[other] On · { $count } agents
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] one request waiting
   *[other] { $count } requests waiting
}
bridge-action-access = Acceso…
bridge-action-http-key = Key for HTTP…
bridge-saving = Guardando…
bridge-access-help = Giving an agent more asks who you are; taking something away doesn’t.
bridge-more-access-title = Dar más acceso al agente
bridge-access-changed = Se cambió el acceso del agente.
bridge-review-can = Puede
bridge-review-sees = Ve
# $when is a date and time.
bridge-review-added = Añadido { $when }
bridge-review-added-unknown = Añadido en un momento desconocido
bridge-review-text = Let it connect again only if you know this agent and still use it.
bridge-review-title = Revisar este agente
bridge-resume = Dejar que se conecte de nuevo
bridge-resume-title = Dejar que el agente vuelva a conectarse
# $name is the agent’s name.
bridge-resumed = { $name } can connect again.
bridge-http-section = Acceso web local (HTTP)
bridge-http-text = Lets agents that can’t start programs reach Orvane over HTTP on this computer.
bridge-http-listening = Listening on this computer only.
bridge-http-not-listening = No está escuchando ahora mismo.
bridge-http-address-help = Only programs on this computer can reach these addresses.
bridge-http-risks = What to know before you use it
bridge-http-risk-tls = Sin cifrado
bridge-http-risk-tls-text = Traffic stays on this computer, but it isn’t encrypted.
bridge-http-risk-files = Claves en archivos
bridge-http-risk-files-text = A key pasted into a tool’s settings file can be read by anything that reads that file.
bridge-http-risk-port = Otros programas
bridge-http-risk-port-text = Any program on this computer can try the port; only a valid key gets in.
bridge-http-risk-prefer = Prefer the direct connection
bridge-http-risk-prefer-text = Use local web access only for tools that can’t start Orvane’s connector.
# $error is the reason.
bridge-http-problem = Local web access isn’t working: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] Local web access is on.
   *[no] Local web access is off.
}
bridge-http-key-title = Mostrar la clave HTTP del agente
bridge-http-key-show = Mostrar clave
bridge-confirming = Confirmando…
bridge-http-key-copy-now = Copia la clave ahora
bridge-http-key-warning = Anyone with this key can act as this agent over HTTP. Keep it in the tool only.
# $rest and $mcp are the addresses.
bridge-http-key-send = Send it in the header “Authorization: Bearer” to { $rest } (REST) or { $mcp } (MCP).
bridge-http-key-send-no-address = Send it in the header “Authorization: Bearer” once local web access listens.
bridge-tool-looking = Looking for the tool on this computer…
bridge-tool-missing = Orvane didn’t find this tool on this computer. Set it up by hand below.
# $names are what Add sets up.
bridge-tool-found = Add Orvane to { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Add Orvane to { $names } ({ $version })
bridge-claude-app-note = Claude Desktop gets Orvane’s skill too; it opens to install it.
bridge-allow-intro = Orvane writes its entry into the tool’s settings file and keeps a copy of the file as it was.
bridge-allow-later = You can remove the entry from the file at any time.
# $tool is the tool’s name.
bridge-tool-add = Añadir a { $tool }
bridge-tool-added = Añadido
bridge-keep-rules = Also add Orvane’s rules for the tool
bridge-by-hand = Configurarlo a mano
bridge-allow-declined = You didn’t allow the change, so nothing was written.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] Orvane’s skill was installed.
    [updated] Orvane’s skill was updated.
    [kept_yours] Your own copy of the skill was kept.
    [declined] The skill wasn’t installed.
   *[failed] The skill couldn’t be installed.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Rules for { $owner } were added.
    [updated] Rules for { $owner } were updated.
    [kept_yours] Your own rules for { $owner } were kept.
    [removed] Orvane’s rules for { $owner } were removed.
    [declined] Rules for { $owner } weren’t added.
   *[failed] Rules for { $owner } couldn’t be added.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: added.
    [replaced] { $app }: the earlier set-up was replaced.
    [quit_first] { $app }: quit it first, then try again.
    [declined] { $app }: not changed.
   *[failed] { $app }: couldn’t be set up.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop opened to install Orvane’s skill.
bridge-claude-app-add = Abrir Claude Desktop
## Sync settings and computers

settings-sync-checking = Comprobando la sincronización…
settings-sync-signed-out = Inicia sesión para que tus listas sean iguales en todos tus ordenadores.
settings-sync-sign-in = Iniciar sesión
settings-sync-toggle-title = Sincronizar este ordenador
settings-sync-toggle-description = Envía tus cambios a tu cuenta y recibe los de tus otros ordenadores.
settings-sync-offline = No se puede conectar con el servicio de sincronización. Tus cambios esperan aquí.
settings-sync-try-now = Intentar ahora
settings-sync-needs-update = Actualiza Orvane para seguir sincronizando.
settings-sync-failed = La sincronización no funcionó.
settings-sync-try-again = Intentar de nuevo
settings-sync-sign-out = Cerrar sesión
settings-sync-key-mismatch-why = Otro ordenador cambió la clave de tu cuenta, así que este no puede leer los cambios.
settings-sync-pending = { $count ->
    [one] Un cambio espera para enviarse
   *[other] { $count } cambios esperan para enviarse
}
settings-sync-up-to-date = Al día
settings-sync-last-synced = Última sincronización { $when }
settings-sync-time-just-now = ahora mismo
settings-sync-time-minutes = { $count ->
    [one] hace un minuto
   *[other] hace { $count } minutos
}
settings-sync-now = Sincronizar ahora
settings-sync-syncing = Sincronizando…
settings-sync-synced = Sincronizado
settings-sync-done-announce = Todo está sincronizado.
settings-sync-skipped = { $count ->
    [one] Un cambio no se pudo leer en este ordenador.
   *[other] { $count } cambios no se pudieron leer en este ordenador.
}
settings-sync-parked = { $count ->
    [one] Un cambio no se pudo enviar.
   *[other] { $count } cambios no se pudieron enviar.
}
settings-sync-computers = Tus ordenadores
settings-sync-removed = Quitado
settings-sync-last-seen = Visto por última vez { $when }
settings-sync-never-seen = Aún no visto
settings-sync-this-computer = Este ordenador
settings-sync-remove = Quitar
settings-sync-remove-note = Un ordenador quitado deja de sincronizar; sus tareas se quedan en él.
settings-sync-remove-title = ¿Quitar { $name }?
settings-sync-remove-text = Deja de sincronizarse con tu cuenta. Sus tareas se quedan en él.
settings-sync-removing = Quitando…
settings-sync-removed-announce = Se quitó el ordenador.
settings-sync-enabled-announce = { $on ->
    [yes] La sincronización está activada.
   *[no] La sincronización está desactivada.
}
settings-sync-default = { $state ->
    [off] La sincronización está desactivada en este ordenador hasta que la actives; nada sale de él.
   *[other] Tus cambios van a tu cuenta a medida que los haces.
}
settings-live-activity-title = Mostrar quién está trabajando
settings-live-activity-description = En listas compartidas, muestra cuándo alguien añade o edita una tarea, y deja que te vean.
settings-sync-conflicts = { $count ->
    [one] Una tarea se cambió en dos ordenadores.
   *[other] { $count } tareas se cambiaron en dos ordenadores.
}
settings-sync-conflicts-review = Revisar
settings-sync-conflicts-hide = Ocultar
settings-sync-conflicts-pair = Este ordenador: «{ $mine }» · Otro ordenador: «{ $theirs }»
settings-sync-conflicts-notes = Las notas también son distintas.
settings-sync-keep-this = Quedarme con esta
settings-sync-keep-other = Quedarme con la otra
settings-sync-keep-both = Quedarme con ambas
settings-sync-conflicts-resolved = Resuelto.
settings-sync-row-state = { $state ->
    [signed_out] Sesión cerrada
    [off] Desactivada
    [linking] Esperando vinculación
    [syncing] Activada
    [offline] Sin conexión: los cambios esperan aquí
    [error] Algo salió mal
    [needs_update] Actualiza Orvane para seguir sincronizando
   *[loading] Comprobando…
}
settings-sync-notice = La sincronización se activó al iniciar sesión, así que tus listas serán iguales en tus ordenadores. Cámbialo en { $link }.
settings-sync-notice-link = Ajustes de sincronización
settings-sync-notice-dismiss = Entendido
# The link prompt window and the approval of a new device.
settings-sync-link-title = Un nuevo { $name } quiere tus tareas
settings-sync-link-hint = Escribe los 8 dígitos que muestra.
settings-sync-link-code-label = Los 8 dígitos del otro dispositivo
settings-sync-link-approve = Vincular dispositivo
settings-sync-link-refuse = No soy yo
settings-sync-link-checking = Comprobando con { $name }…
settings-sync-link-linked = { $name } está vinculado.
settings-sync-link-code-mismatch = Ese código no coincide. Revisa los dígitos en el otro dispositivo y vuelve a intentarlo.
settings-sync-link-no-answer = Tu otro dispositivo no respondió. Vuelve a intentarlo allí.
settings-sync-link-expired = Ese código ha caducado. Empieza de nuevo en el otro dispositivo.
link-prompt-locked = Abre Orvane para vincular { $name }.
link-prompt-open = Abrir Orvane
settings-sync-link-failed = Orvane no pudo hacerlo ahora. Vuelve a intentarlo.
# Linking this computer to the account.
settings-sync-link-alone-title = Vincula este ordenador a tu cuenta
settings-sync-link-alone-text = Las tareas de tus otros ordenadores llegarán aquí cuando esté vinculado.
settings-sync-code-hint = En un ordenador ya vinculado, escribe este código cuando Orvane lo pida.
settings-sync-link-mismatch = El último código no coincidió, así que aquí tienes uno nuevo.
settings-sync-code-kit = ¿No tienes otro ordenador a mano? Usa tu kit de recuperación.
settings-sync-code-expired = Ese código ha caducado.
settings-sync-kit-use = Usar el kit de recuperación
settings-sync-link-now = Vincular ahora
settings-sync-kit-title = Vincular con el kit de recuperación
settings-sync-kit-text = Escribe el código del kit de recuperación de tu cuenta. Abre las claves de tu cuenta en este ordenador.
settings-sync-kit-code-label = Código del kit de recuperación
settings-sync-kit-link = Vincular con este kit
settings-sync-kit-linking = Vinculando…
