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
settings-ai-test = Probar conexión
settings-ai-test-button = Probar conexión
settings-ai-testing = Probando la conexión de IA...
settings-ai-test-ok = La conexión funciona.
settings-ai-test-failed = La conexión no funcionó: { $error }
settings-ai-test-key-not-saved = La clave nueva aún no está guardada: pulsa Guardar clave para usarla.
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
settings-sync-failed = Orvane no pudo hacerlo ahora. Vuelve a intentarlo.
# Linking this computer to the account.
settings-sync-link-alone-title = Vincula este ordenador a tu cuenta
settings-sync-link-alone-text = Las tareas de tus otros ordenadores llegarán aquí cuando esté vinculado.
settings-sync-code-hint = En un ordenador ya vinculado, escribe este código cuando Orvane lo pida.
settings-sync-link-mismatch = El último código no coincidió, así que aquí tienes uno nuevo.
settings-sync-code-kit = ¿No tienes otro ordenador a mano? Usa tu kit de recuperación.
settings-sync-code-expired = Ese código ha caducado.
settings-sync-kit-use = Usar el kit de recuperación
settings-sync-link-now = Vincular ahora
settings-sync-try-again = Reintentar
settings-sync-kit-title = Vincular con el kit de recuperación
settings-sync-kit-text = Escribe el código del kit de recuperación de tu cuenta. Abre las claves de tu cuenta en este ordenador.
settings-sync-kit-code-label = Código del kit de recuperación
settings-sync-kit-link = Vincular con este kit
settings-sync-kit-linking = Vinculando…
