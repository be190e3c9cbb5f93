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
settings-learned-kept = Aceptado { $kept } veces
settings-learned-kept-dismissed = Aceptado { $kept } veces, descartado { $dismissed } veces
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
