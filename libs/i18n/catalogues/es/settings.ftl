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
settings-ai-row-offline = El motor sin conexión, en este ordenador
settings-capacity = Capacidad diaria
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } horas de trabajo planificado al día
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
settings-calendar-loaded-all = { $count ->
    [one] Un bloque ocupado hoy, { $all } en total.
   *[other] { $count } bloques ocupados hoy, { $all } en total.
}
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
app-lock-off-by-passcode = Desactivado. Actívalo para que Orvane se bloquee y se abra con tu código de acceso.
app-lock-off-by-hello = Desactivado. Actívalo para que Orvane se bloquee y se abra con Windows Hello.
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
# $provider is the AI service, $host where its requests go.
settings-privacy-ai-cloud = { $provider } está elegido, pero no hay ninguna clave de API guardada, así que aún no se envía nada a { $host }.
settings-privacy-ai-cloud-key = Las funciones de IA envían lo que les pides a { $provider } en { $host }. Tu clave de API se queda cifrada en este ordenador.
# $host is the AI server's address.
settings-privacy-ai-server = Las funciones de IA envían lo que les pides al servidor de IA en { $host }.
settings-privacy-ai-server-key = Las funciones de IA envían lo que les pides al servidor de IA en { $host }, con tu clave de API.
settings-privacy-ai-unset-key = Tu motor de IA está configurado en otro sitio; lo que se le pide sale de este ordenador, con tu clave de API.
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
# $host is the local server's address, $provider the AI service, $status the error number.
settings-ai-models-note-no-local-models = No hay modelos en { $host }. Descarga uno con Ollama o escribe el nombre de un modelo.
settings-ai-models-note-local-unreachable = No se pudo llegar a un servidor de modelos en { $host }. Inicia Ollama o escribe el nombre de un modelo.
settings-ai-models-note-needs-key = Añade tu clave de API para ver todos los modelos.
settings-ai-models-note-timeout = { $provider } no respondió a tiempo. Revisa tu conexión y vuelve a intentarlo.
settings-ai-models-note-unreachable = No se pudo llegar a { $provider }. Revisa tu conexión y la URL base.
settings-ai-models-note-key-refused = { $provider } no aceptó esta clave de API. Revísala o crea una nueva.
settings-ai-models-note-no-model-list = { $provider } no tiene lista de modelos en esta URL base. Revisa la dirección.
settings-ai-models-note-rate-limited = { $provider } está limitando las solicitudes de esta clave. Vuelve a intentarlo en un minuto.
settings-ai-models-note-server-trouble = { $provider } tiene problemas ahora mismo (error { $status }). Vuelve a intentarlo más tarde.
settings-ai-models-note-refused = { $provider } rechazó la solicitud (error { $status }).
settings-ai-models-note-unreadable = { $provider } envió una lista de modelos que Orvane no pudo leer.
settings-ai-models-local-server = El servidor local
settings-ai-get-ollama = Descargar Ollama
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
settings-ai-test-offline = El motor sin conexión está activado. Funciona en este ordenador y no envía nada.
# $provider is the AI service, $model the model that answered.
settings-ai-test-connected = Conectado a { $provider } con el modelo { $model }.

## Agent connections

bridge-unavailable = Las conexiones de agentes no forman parte de esta copia de Orvane.
bridge-enable-title = Permitir que se conecten agentes de IA
bridge-enable-text = Las herramientas de IA de este ordenador pueden leer y cambiar las listas que elijas.
bridge-agents-section = Agentes de IA
bridge-status-title = Estado
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Comprobando…
    [failed] Orvane no pudo leer las conexiones de agentes.
    [unavailable] No disponible en esta copia de Orvane.
    [off] Desactivadas. Ningún agente puede conectarse.
    [listening] Activadas. Los agentes que añadiste pueden conectarse.
    [no-agents] Activadas, pero aún no hay ningún agente añadido.
   *[not-listening] Activadas, pero ahora mismo los agentes no pueden llegar a Orvane.
}
bridge-locked-note = Mientras Orvane está bloqueado, los agentes no pueden leer ni cambiar nada.
# $error is the reason.
bridge-listener-problem = Los agentes no pueden llegar a Orvane: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } espera tu aprobación.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } solicitudes esperan tu aprobación, de { $names }.
bridge-review-open = Revisar
bridge-activity-see = Ver lo que hicieron los agentes
bridge-activity-see-text = Cada cambio que hizo un agente, con Deshacer.
bridge-add-open = Añadir agente…
bridge-add-text = Da a una herramienta de IA su propia clave y elige qué puede hacer.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] En pausa: volvió con una copia de seguridad restaurada. Revísalo antes de que se conecte de nuevo.
   *[other] En pausa hasta que lo revises.
}
bridge-perms-read-only = Puede leer
bridge-perms-none = Sin permisos
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Leer
    [write] Añadir y cambiar
    [delete] Eliminar
    [import] Importar
    [export_encrypted] Exportación cifrada
    [export_plain] Exportación sin cifrar
    [share] Compartir
   *[other] { $permission }
}
# The write permission's name in a list of permissions, where the full name's own conjunction would read twice.
bridge-permission-write-listed = Editar
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] Ver tareas, pasos y listas.
    [write] Añadir tareas y pasos, cambiarlos y completarlos.
    [delete] Eliminar tareas, pasos y listas. Muchas eliminaciones a la vez esperan tu aprobación.
    [import] Traer tareas desde archivos. Espera tu aprobación.
    [export_encrypted] Hacer exportaciones cifradas.
    [export_plain] Hacer exportaciones que cualquiera puede leer. Espera tu aprobación.
    [share] Compartir listas con otras personas. Espera tu aprobación.
   *[other] { $permission }
}
bridge-permission-always-on = Siempre activado
bridge-lists-all = Todas las listas
bridge-lists-some = Solo estas listas
bridge-lists-none = Ninguna lista
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] una lista ya no existe
   *[other] { $count } listas ya no existen
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Última conexión { $when } desde { $program }
   *[no] Última conexión { $when }
}
# $when is a date and time.
bridge-client-last-used = Último uso { $when }
bridge-client-not-used = Aún sin usar
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Actividad de { $name }
    [access] Acceso de { $name }
    [review] Revisar a { $name }
   *[revoke] Revocar a { $name }
}
bridge-action-activity = Actividad
bridge-action-review = Revisar…
bridge-action-revoke = Revocar…
bridge-which-tool = Qué herramienta
bridge-preset-other = Otra
bridge-name-help = El nombre que verás en la actividad y en sus solicitudes.
bridge-cloud-title = Lo que lee el agente va a su servicio de IA
bridge-cloud-notice = La mayoría de las herramientas de IA envían lo que leen a la empresa que ejecuta su modelo. Elige solo las listas que no te importe compartir.
bridge-add-title = Añadir un agente
bridge-add = Añadir agente
bridge-adding = Añadiendo…
bridge-name-missing = Ponle un nombre al agente.
bridge-lists-missing = Elige al menos una lista, o Todas las listas.
bridge-turn-on = Activar
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Las conexiones de agentes están activadas.
   *[no] Las conexiones de agentes están desactivadas.
}
# $name is the agent’s name.
bridge-added-announce = Se añadió { $name }.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Configurar { $name }
   *[access] Acceso de { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Añade esto a los ajustes MCP de Claude (.mcp.json o claude_desktop_config.json) como el servidor «{ $server }».
    [codex] Añade esto al config.toml de Codex como el servidor «{ $server }».
    [gemini-cli] Añade esto al settings.json de Gemini CLI como el servidor «{ $server }».
    [grok] Añade esto al config.toml de Grok Build como el servidor «{ $server }».
   *[other] Añade esto a los ajustes MCP de tu herramienta como el servidor «{ $server }».
}
bridge-codex-approval = Codex pregunta antes de cada llamada a una herramienta, salvo que permitas las herramientas de Orvane en sus ajustes.
bridge-codex-comment = Para que Codex use las herramientas de Orvane sin preguntar cada vez, quita la almohadilla de abajo.
bridge-setup-label = Configuración
bridge-copy-setup = Copiar configuración
bridge-copy-key = Copiar clave
bridge-key-stored = La clave del agente se guarda en tu llavero, así que la configuración no necesita clave.
bridge-key-copy-now = Copia la clave ahora
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane no pudo guardar esta clave en tu llavero, así que se muestra solo esta vez. Ponla en lugar de { $placeholder } en la configuración.
bridge-paste-key-here = PEGA-LA-CLAVE-AQUI
bridge-key-label = Clave
# $what is what was copied.
bridge-copied = { $what ->
    [setup] Se copió la configuración.
    [token] Se copió la clave.
   *[failed] Orvane no pudo copiarlo. Selecciona el texto y cópialo tú.
}
bridge-done-button = Listo
# $name is the agent’s name.
bridge-revoke-title = ¿Revocar a { $name }?
bridge-revoke-text = Su clave deja de funcionar al instante y ya no puede leer ni cambiar nada.
bridge-revoke = Revocar
bridge-revoking = Revocando…
# $name is the agent’s name.
bridge-revoked = Se revocó a { $name }.

## Agent activity, undo and requests

bridge-an-agent = Un agente
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } añadió { $count ->
        [one] una tarea.
       *[other] { $count } tareas.
    }
    [update_task] { $name } cambió { $count ->
        [one] una tarea.
       *[other] { $count } tareas.
    }
    [complete_task] { $name } completó { $count ->
        [one] una tarea.
       *[other] { $count } tareas.
    }
    [delete_task] { $name } eliminó { $count ->
        [one] una tarea.
       *[other] { $count } tareas.
    }
   *[other] { $name } hizo { $count ->
        [one] un cambio.
       *[other] { $count } cambios.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } se conectó desde { $program }.
   *[no] { $name } se conectó.
}
bridge-undone = Deshecho.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Deshecho, salvo { $fields }, que cambiaste después.
   *[other] Deshecho, salvo { $fields }, que cambiaste después.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] No se deshizo nada: cambiaste { $fields } después.
   *[other] No se deshizo nada: cambiaste { $fields } después.
}
bridge-nothing-changed = No había nada que deshacer.
bridge-entry-you = Tú
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } se conectó desde { $program }
   *[no] { $actor } se conectó
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } leyó { $count ->
    [one] una cosa
   *[other] { $count } cosas
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } exportó tus tareas como texto sin cifrar
   *[encrypted] { $actor } exportó tus tareas cifradas
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] una tarea bloqueada
    [titled] { $noun ->
        [step] el paso «{ $title }»
        [list] la lista «{ $title }»
        [tag] la etiqueta «{ $title }»
        [group] el grupo «{ $title }»
       *[task] «{ $title }»
    }
   *[untitled] { $noun ->
        [step] un paso
        [list] una lista
        [tag] una etiqueta
        [group] un grupo
       *[task] una tarea
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } añadió { $what }
    [update_task] { $actor } cambió { $what }
    [complete_task] { $actor } completó { $what }
    [reopen_task] { $actor } reabrió { $what }
    [let_go_task] { $actor } dejó ir { $what }
    [skip_repeat] { $actor } saltó una repetición de { $what }
    [delete_task] { $actor } eliminó { $what }
    [reorder_steps] { $actor } reordenó los pasos de { $what }
    [import_tasks] { $actor } importó { $what }
    [undo] { $actor } deshizo un cambio en { $what }
    [add_steps] { $actor } añadió { $what }
    [update_step] { $actor } cambió { $what }
    [remove_step] { $actor } quitó { $what }
    [create_list] { $actor } creó { $what }
    [update_list] { $actor } cambió { $what }
    [delete_list] { $actor } eliminó { $what }
    [create_tag] { $actor } creó { $what }
    [rename_tag] { $actor } renombró { $what }
    [delete_tag] { $actor } eliminó { $what }
   *[other] { $actor } cambió { $what }
}
bridge-activity-failed = No funcionó
bridge-activity-already-undone = Ya deshecho
bridge-activity-title = Actividad de los agentes
bridge-activity-help = Lo que hicieron los agentes. Deshacer devuelve lo que cambió un agente, pero conserva lo que cambiaste tú después.
bridge-activity-agent = Agente
bridge-activity-all = Todos los agentes
bridge-activity-list = Actividad
bridge-activity-loading = Cargando…
bridge-activity-empty = Ningún agente ha hecho nada todavía.
# $name is the agent.
bridge-activity-empty-agent = { $name } aún no ha hecho nada.
bridge-activity-older = Mostrar anteriores
bridge-activity-undo = Deshacer
bridge-activity-undoing = Deshaciendo…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } quiere eliminar una lista
    [delete_task] { $name } quiere eliminar una tarea
    [import_tasks] { $name } quiere importar tareas
    [export_plain] { $name } quiere una exportación sin cifrar
    [share] { $name } quiere compartir una lista
    [share_group] { $name } quiere compartir un grupo
    [sharing] { $name } quiere cambiar listas compartidas
   *[other] { $name } pide tu aprobación
}
# $name is a name.
bridge-confirm-quoted = «{ $name }»
bridge-confirm-list-gone = una lista que ya no existe
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Eliminar la lista { $list } y mover { $count ->
    [one] su tarea
   *[other] sus { $count } tareas
} a { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Eliminar la tarea «{ $title }».
bridge-confirm-delete-locked = Eliminar una tarea bloqueada.
bridge-confirm-delete-gone = Eliminar una tarea que ya no existe.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] { $count ->
        [one] Importar una tarea de un archivo { $format }.
       *[other] Importar { $count } tareas de un archivo { $format }.
    }
   *[no] { $count ->
        [one] Importar una tarea de un archivo («{ $format }»).
       *[other] Importar { $count } tareas de un archivo («{ $format }»).
    }
}
bridge-confirm-import = Importar tareas de un archivo.
# $lists are the lists tasks go to.
bridge-confirm-import-into = Van a { $lists }.
bridge-confirm-import-backup = Esto trae de vuelta listas de una copia de seguridad.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } de ellas quedarán bloqueadas.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = { $count ->
    [one] Exportar una tarea como { $format }.
   *[other] Exportar { $count } tareas como { $format }.
}
# $count is the number of lists.
bridge-confirm-export-lists = { $count ->
    [one] Vienen de una lista.
   *[other] Vienen de { $count } listas.
}
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count ->
    [one] Incluye una tarea bloqueada, con su título.
   *[other] Incluye { $count } tareas bloqueadas, con sus títulos.
}
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Compartir { $name } con { $person }
    [share_group] Compartir el grupo { $name } con { $person }
   *[other] Cambiar cómo se comparte { $name } con { $person }
} { $via ->
    [email] ({ $email })
   *[link] mediante un enlace
} como { $role ->
    [viewer] lector.
   *[collaborator] colaborador.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = El grupo contiene { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Poner { $lists } en el grupo { $group }.
   *[none] Sacar { $list } de su grupo.
}
# $name is the new name.
bridge-confirm-list-rename = Se llamará «{ $name }».
bridge-confirm-other = El agente pide hacer algo que necesita tu aprobación.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } recibirá { $lists }.
       *[nobody] Nadie nuevo recibe { $lists }.
    }
    [loses] { $who ->
        [known] { $people } perderá { $lists }.
       *[nobody] Nadie pierde { $lists }.
    }
    [group_ends] El grupo compartido { $group } termina.
   *[tasks] { $who ->
        [known] { $people } verá estas tareas en { $lists }.
       *[nobody] Las tareas van a { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] una persona más
   *[other] { $count } personas más
}
bridge-confirm-cannot-undo = Esto no se puede deshacer.
bridge-confirm-export-plain = Cualquiera que reciba el archivo puede leerlo.
bridge-confirm-not-possible = Esto ya no se puede hacer como se pidió
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] La lista se eliminó.
    [move-to-gone] La lista a la que iban sus tareas se eliminó.
    [task-gone] La tarea se eliminó.
   *[changed] Algo que necesita cambió desde entonces.
}
bridge-confirm-undo-later = Puedes deshacerlo más tarde en la actividad de los agentes.
# $asked and $expires are times.
bridge-confirm-asked = Pedido { $asked }. Espera hasta { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } de { $total }
bridge-confirm-approve = Aprobar
bridge-confirm-approving = Aprobando…
bridge-confirm-deny = Rechazar
bridge-confirm-denying = Rechazando…
bridge-confirm-review = Revisar
# $name is the agent.
# $answer is approve or deny: each answer button says what it does.
bridge-confirm-answer-label = { $answer ->
    [approve] Aprobar la solicitud de { $name }
   *[deny] Rechazar la solicitud de { $name }
}
bridge-request-gone = Esa solicitud ya no está esperando.
# $what is what was done.
bridge-done = { $what ->
    [list] La lista se eliminó.
    [task] La tarea se eliminó.
    [import] Las tareas se importaron.
    [export] La exportación está hecha.
    [share] Se cambió el uso compartido.
    [lists] Las listas se cambiaron.
   *[other] Hecho.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = La lista se eliminó y sus tareas se movieron a { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] No se pudo hacer: aquello de lo que trataba ya no existe.
    [not-allowed] No se pudo hacer: el agente ya no puede hacer esto.
    [changed] No se pudo hacer: algo cambió desde entonces.
   *[other] No se pudo hacer.
}
# $name is the agent.
bridge-denied = Se le dijo que no a { $name }.
# $error is the reason.
bridge-share-failed = No se pudo compartir: { $error }
bridge-someone = alguien
passcode-confirm-text = Introduce tu código para confirmar que eres tú.
settings-connections-row-tools = Deja que las herramientas de IA trabajen con tus tareas.
settings-connections-row-off = Desactivado
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] Activadas · un agente
   *[other] Activadas · { $count } agentes
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] una solicitud en espera
   *[other] { $count } solicitudes en espera
}
bridge-action-access = Acceso…
bridge-action-http-key = Clave para HTTP…
bridge-saving = Guardando…
bridge-access-help = Dar más a un agente pide confirmar quién eres; quitarle algo, no.
bridge-more-access-title = Dar más acceso al agente
bridge-access-changed = Se cambió el acceso del agente.
bridge-review-can = Puede
bridge-review-sees = Ve
# $when is a date and time.
bridge-review-added = Añadido { $when }
bridge-review-added-unknown = Añadido en un momento desconocido
bridge-review-text = Déjalo conectarse de nuevo solo si conoces este agente y aún lo usas.
bridge-review-title = Revisar este agente
bridge-resume = Dejar que se conecte de nuevo
bridge-resume-title = Dejar que el agente vuelva a conectarse
# $name is the agent’s name.
bridge-resumed = { $name } puede conectarse de nuevo.
bridge-http-section = Acceso web local (HTTP)
bridge-http-text = Permite que los agentes que no pueden iniciar programas lleguen a Orvane por HTTP en este ordenador.
bridge-http-listening = Escuchando solo en este ordenador.
bridge-http-not-listening = No está escuchando ahora mismo.
bridge-http-address-help = Solo los programas de este ordenador pueden llegar a estas direcciones.
bridge-http-risks = Qué saber antes de usarlo
bridge-http-risk-tls = Sin cifrado
bridge-http-risk-tls-text = El tráfico se queda en este ordenador, pero no está cifrado.
bridge-http-risk-files = Claves en archivos
bridge-http-risk-files-text = Una clave pegada en el archivo de ajustes de una herramienta la puede leer cualquier cosa que lea ese archivo.
bridge-http-risk-port = Otros programas
bridge-http-risk-port-text = Cualquier programa de este ordenador puede probar el puerto; solo una clave válida entra.
bridge-http-risk-prefer = Mejor la conexión directa
bridge-http-risk-prefer-text = Usa el acceso web local solo para herramientas que no pueden iniciar el conector de Orvane.
# $error is the reason.
bridge-http-problem = El acceso web local no funciona: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] El acceso web local está activado.
   *[no] El acceso web local está desactivado.
}
bridge-http-key-title = Mostrar la clave HTTP del agente
bridge-http-key-show = Mostrar clave
bridge-confirming = Confirmando…
bridge-http-key-copy-now = Copia la clave ahora
bridge-http-key-warning = Quien tenga esta clave puede actuar como este agente por HTTP. Guárdala solo en la herramienta.
# $rest and $mcp are the addresses.
bridge-http-key-send = Envíala en la cabecera «Authorization: Bearer» a { $rest } (REST) o { $mcp } (MCP).
bridge-http-key-send-no-address = Envíala en la cabecera «Authorization: Bearer» cuando el acceso web local esté escuchando.
bridge-tool-looking = Buscando la herramienta en este ordenador…
bridge-tool-missing = Orvane no encontró esta herramienta en este ordenador. Configúrala a mano abajo.
# $names are what Add sets up.
bridge-tool-found = Añadir Orvane a { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Añadir Orvane a { $names } ({ $version })
bridge-claude-app-note = Claude Desktop también recibe la habilidad de Orvane; se abre para instalarla.
bridge-allow-intro = Orvane escribe su entrada en el archivo de ajustes de la herramienta y guarda una copia del archivo tal como estaba.
bridge-allow-later = Puedes quitar la entrada del archivo en cualquier momento.
# $tool is the tool’s name.
bridge-tool-add = Añadir a { $tool }
bridge-tool-added = Añadido
bridge-keep-rules = Añadir también las reglas de Orvane para la herramienta
bridge-by-hand = Configurarlo a mano
bridge-allow-declined = No permitiste el cambio, así que no se escribió nada.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] Se instaló la habilidad de Orvane.
    [updated] Se actualizó la habilidad de Orvane.
    [kept_yours] Se conservó tu propia copia de la habilidad.
    [declined] La habilidad no se instaló.
   *[failed] No se pudo instalar la habilidad.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Se añadieron las reglas para { $owner }.
    [updated] Se actualizaron las reglas para { $owner }.
    [kept_yours] Se conservaron tus propias reglas para { $owner }.
    [removed] Se quitaron las reglas de Orvane para { $owner }.
    [declined] No se añadieron las reglas para { $owner }.
   *[failed] No se pudieron añadir las reglas para { $owner }.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: añadido.
    [replaced] { $app }: se reemplazó la configuración anterior.
    [quit_first] { $app }: ciérralo primero y vuelve a intentarlo.
    [declined] { $app }: sin cambios.
   *[failed] { $app }: no se pudo configurar.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop se abrió para instalar la habilidad de Orvane.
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
settings-sync-failed = Orvane no pudo hacerlo ahora mismo. Inténtalo de nuevo.
settings-sync-try-again = Intentar de nuevo
settings-sync-sign-out = Cerrar sesión
settings-sync-held-by = Este ordenador aún no puede leer los cambios escritos en «{ $computer }», así que la sincronización los espera. Al abrir «{ $computer }» de nuevo, pasarán.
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
settings-sync-parked-what = Un cambio en «{ $name }» no se pudo enviar: el servidor lo rechazó. Si sus notas son largas, acórtalas, o pide a quien gestiona el servidor que suba su límite.
settings-sync-parked-what-unnamed = Un cambio no se pudo enviar: el servidor lo rechazó. Acorta las notas largas, o pide a quien gestiona el servidor que suba su límite.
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
settings-sync-code-approver = ¿Ningún ordenador lo pide? El ordenador en el que se activó primero la sincronización de esta cuenta aprueba este: actívala allí.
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
# The first sync after linking, while the account's tasks come in.
settings-sync-catching-up = Trayendo tus tareas desde tu cuenta…
settings-sync-catching-up-count = { $count ->
    [one] Hasta ahora ha llegado un cambio.
   *[other] Hasta ahora han llegado { $count } cambios.
}
# On the card that says another computer changed the account's key.
settings-sync-kit-open = Usar tu kit de recuperación
settings-sync-kit-linked = Este ordenador está vinculado con tu kit de recuperación.
