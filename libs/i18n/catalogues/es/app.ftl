### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - Tareas
# Read by screen readers while the start-up screen shows.
app-splash-loading = Cargando Orvane - Tareas
# Shown under the title until the program has answered.
app-status-starting = Iniciando…
# Shown once the program has answered.
app-status-ready = Listo.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = Sin conexión con el programa.
# The preview the page shows without the program.
sample-list-personal = Personal
sample-list-work = Trabajo
sample-list-home = Casa
sample-task-plan-week = Planificar la semana
sample-task-reply-email = Responder el correo de Sam
sample-task-groceries = Hacer la compra
sample-task-dentist = Pedir cita con el dentista
sample-task-plants = Regar las plantas
sample-task-read = Leer un capítulo de un libro
sample-task-bread = Aprender a hacer pan

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Victoria rápida
# A task for a tired moment.
energy-low-energy = Poca energía
# A task that needs some focus.
energy-medium-focus = Concentración media
# A task that needs long, deep focus.
energy-deep-flow = Concentración profunda
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Mucha fricción

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = DD
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = AAAA
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM

## Navigation pane and tabs

# Accessible name of the navigation pane.
nav-label = Navegación
# Heading of the Lists section of the pane.
nav-lists = Listas
# Shown inside a list group that holds no list.
nav-group-no-lists = Sin listas
# Heading of the pane's section of the lists other people share with the user.
nav-shared = Compartidas conmigo
# Spoken after the name of a shared list in the pane.
nav-list-shared = compartida
nav-list-edit = Cambiar el nombre o personalizar { $name }
# Item at the foot of the pane that opens the feedback form in the browser.
nav-feedback = Comentarios
nav-title = Orvane - Tareas
nav-toggle = Navegación
nav-toggle-title = { $open ->
    [open] Abrir navegación (Ctrl+B)
   *[close] Cerrar navegación (Ctrl+B)
}
view-switch-label = Vista
view-switch-list = Lista
view-switch-week = Semana
view-switch-month = Mes
view-switch-not-yet = Las vistas de semana y mes aún no están en esta versión.
# Accessible name of the row of open tabs.
tabs-label = Pestañas abiertas
# A task's tab before the tasks have loaded.
tabs-task = Tarea
# Tooltip of a tab's close button.
tabs-close-title = Cerrar pestaña
# Spoken name of a tab's close button. $name is the tab's title.
tabs-close-label = Cerrar la pestaña { $name }
# The tab strip's arrows, shown while the tabs do not fit. $side is where the arrow scrolls them on screen.
tabs-scroll-back = { $side ->
    [right] Desplazar las pestañas a la derecha
   *[left] Desplazar las pestañas a la izquierda
}
tabs-scroll-forward = { $side ->
    [left] Desplazar las pestañas a la izquierda
   *[right] Desplazar las pestañas a la derecha
}

## Horizons

# The horizon of what is planned for today.
horizon-today = Hoy
horizon-today-subtitle = Cuando quieras.
horizon-today-empty-title = Nada previsto para hoy
horizon-today-empty-body = Añade lo importante o trae algo de Próximamente.
# The horizon of what has a day ahead.
horizon-upcoming = Próximamente
horizon-upcoming-subtitle = Lo que viene, para que hoy sea ligero.
horizon-upcoming-empty-title = Nada por delante
horizon-upcoming-empty-body = Aquí aparecen las tareas con un día por delante.
# The horizon of what can wait.
horizon-later = Más tarde
horizon-later-subtitle = Ahora no, pero sin olvidarlo.
horizon-later-empty-title = Nada para más tarde
horizon-later-empty-body = Mueve aquí una tarea cuando pueda esperar.
# The horizon of ideas and maybes.
horizon-someday = Algún día
horizon-someday-subtitle = Ideas y quizás, sin fecha límite.
horizon-someday-empty-title = Aún no hay ideas aparcadas
horizon-someday-empty-body = Deja aquí los quizás para que dejen de rondarte.
# The horizon of what has no place yet.
horizon-inbox = Entrada
horizon-inbox-subtitle = Todo lo capturado, esperando un sitio.
horizon-inbox-empty-title = Entrada vacía
horizon-inbox-empty-body = Todo lo que capturas sin sitio llega aquí.
horizon-inbox-empty-action = Vaciar la mente

## Task views

# Heading of tasks carried over from earlier days.
section-from-earlier = De antes
# Heading of today's tasks.
section-today-focus = Foco de hoy
# Heading of the tasks of a view.
section-tasks = Tareas
# Heading of completed tasks in search results.
section-completed = Completadas
# Button that unfolds a view's completed tasks.
completed-show = Mostrar tareas completadas
# Button that folds a view's completed tasks.
completed-hide = Ocultar tareas completadas
empty-all-done-today-title = Todo hecho por hoy
empty-all-done-today-body = El resto del día es tuyo.
empty-all-done-title = Aquí está todo hecho
empty-all-done-body = Aquí está todo terminado. Buen trabajo.
# Shown until the first tasks arrive.
tasks-loading = Cargando tus tareas…
tasks-load-failed-title = No se pudieron cargar tus tareas: reintentando
tasks-load-failed-body = Tus tareas están a salvo. Orvane sigue intentándolo en segundo plano.
# Subtitle of a list view.
list-active-count = { $count ->
    [0] No hay tareas activas
    [one] { $count } tarea activa
   *[other] { $count } tareas activas
}
# An empty list. $name is the list's name.
list-empty-title = { $name } está vacía
list-empty-body = Añade una tarea abajo y aparecerá aquí.
# Button that opens the list dialog.
list-edit = Editar
# Button that makes a new list.
list-new = Nueva lista
# Group of Upcoming without a day.
upcoming-no-date = Sin fecha
upcoming-later-this-week = Más adelante esta semana
upcoming-next-week = La próxima semana
# Dated tasks offered for today.
suggested-today-title = Sugeridas para hoy
suggested-today-desc = { $count ->
    [one] { $count } tarea con fecha aún no está en tu plan.
   *[other] { $count } tareas con fecha aún no están en tu plan.
}
suggested-review = Revisar
suggested-hide = Ocultar
suggested-hide-today = Ocultar hasta mañana
suggested-add-today = Añadir a hoy
suggested-move-later = Mover a Más tarde
suggested-pick-day = Elegir un día
suggested-let-go = No lo haré
suggested-show-more = Mostrar { $count } más
suggested-show-fewer = Mostrar menos

## Search

# Placeholder of the search box.
search-placeholder = Buscar tareas… (Ctrl+F)
# Accessible name of the search box.
search-label = Buscar tareas
search-clear = Borrar búsqueda
search-clear-title = Borrar búsqueda (Esc)
search-results-title = Resultados de búsqueda
search-results-subtitle = De todos los horizontes y listas.
# $query is what was typed.
search-empty-title = Sin resultados para «{ $query }»
search-empty-body = Prueba con menos palabras u otra ortografía.
search-more = Se muestran las primeras { $shown } de { $total }. Sigue escribiendo para acotar.
# $horizon is a horizon's name.
search-where-earlier = { $horizon }, de antes

## Today's heading and capacity

home-welcome = Te damos la bienvenida a Orvane
home-first-launch = Empieza por sacar de tu cabeza todo lo que te ronda. Escríbelo en la barra de añadir; ya lo ordenarás después.
home-capture-thoughts = Anotar ideas
home-good-morning = Buenos días
# $name is the user's display name.
home-good-morning-name = Buenos días, { $name }
home-good-afternoon = Buenas tardes
home-good-afternoon-name = Buenas tardes, { $name }
home-good-evening = Buenas noches
home-good-evening-name = Buenas noches, { $name }
home-today-count = { $count ->
    [one] { $count } tarea en el plan de hoy. Paso a paso.
   *[other] { $count } tareas en el plan de hoy. Una a una.
}
home-today-open = Tu día sigue libre.
capacity-caption = Capacidad diaria
# $planned and $target are durations.
capacity-title = { $planned } de { $target }
# How full today is.
capacity-state = { $level ->
    [overloaded] Sobrecargado
    [full] Lleno
    [balanced] Equilibrado
   *[spacious] Holgado
}
# $free is a duration.
capacity-free = { $free } libres. Hay sitio para más, o mantenlo ligero.
# $over is a duration.
capacity-over = { $over } más de lo que cabe hoy. Recórtalo a lo que puedas hacer.
capacity-full = Hoy está lleno. Recórtalo para que sea viable.
capacity-active = { $count ->
    [one] Una tarea activa
   *[other] { $count } tareas activas
}
capacity-active-busy = { $count ->
    [one] Una tarea activa, { $busy } en el calendario
   *[other] { $count } tareas activas, { $busy } en el calendario
}
capacity-percent = { $percent } de la capacidad

## Task rows and the task pane

# The title shown for a locked task.
task-locked-title = Tarea bloqueada
# Name of a task's check box. $title is the task's title.
task-complete-label = Completar: { $title }
# Name of a step's check box.
task-step-complete-label = Completar paso: { $title }
# $energy is the energy level, $minutes the estimate.
task-energy-tag = { $energy } ({ $minutes } min)
task-not-saved-tag = Aún sin guardar
task-urgent-tag = Urgente
task-focus-tag = Foco
task-suggested-tag = Sugerida
# The deadline in a task's row and pane. $date is the day.
task-due-tag = Vence { $date }
# The deadline of a task kept on a time zone: $date is the weekday, day and month there, $city the zone's city.
task-due-tag-zone = Vence { $date } · { $city }
task-pin = Fijar en el foco
task-unpin = Quitar del foco
task-let-go = No lo haré
task-start-focus = Empezar a concentrarte
task-pane-title = Detalles de la tarea
task-field-title = Título
task-field-notes = Notas
task-field-horizon = Cuándo
task-field-list = Lista
task-field-steps = Pasos
task-step-add = Añadir un paso
task-step-delete = Eliminar paso
task-delete = Eliminar tarea

## Toasts

toast-undo = Deshacer
toast-undo-aria = Deshacer: { $message }
toast-undo-title = Deshacer (Ctrl+Z)
toast-dismiss = Descartar
# $message is the toast's text.
toast-undo-announce = { $message } Pulsa Ctrl+Z para deshacer.
# $title is the task's title.
task-completed-toast = «{ $title }» completada.
task-let-go-toast = Has soltado «{ $title }».
task-deleted-toast = «{ $title }» eliminada.
task-update-failed = No se pudo actualizar «{ $title }». Inténtalo de nuevo.
task-let-go-failed = No se pudo soltar «{ $title }». Ha vuelto.
task-undo-failed = No se pudo deshacer «{ $title }».
task-not-saved = «{ $title }» aún no se ha guardado. Orvane seguirá intentándolo.
task-steps-not-saved = Los pasos de «{ $title }» aún no se han guardado. Orvane seguirá intentándolo.
task-steps-locked-again = Esa tarea se volvió a bloquear, así que sus pasos no cambiaron.
task-delete-failed = Una tarea que eliminaste no se pudo eliminar, así que ha vuelto.
task-lock-failed = No ha funcionado. Inténtalo de nuevo.

## Capture

# Accessible name of the Add bar.
capture-bar-label = Añadir una tarea
capture-bar-placeholder = Añade una tarea, como «{ $example }»
capture-bar-add = Añadir
capture-not-open = Tus tareas aún no están abiertas. Podrás añadir tareas cuando Orvane se haya abierto.
capture-app-locked = Orvane está bloqueado. Desbloquéalo para añadir tareas.
capture-add-failed = No se pudo añadir esa tarea. Inténtalo de nuevo.
# $place is where the task went.
capture-saved-to = { $kind ->
    [date] Guardada para el { $place }
    [relative] Guardada para { $place }
    [horizon] Guardada en { $place }
   *[list] Guardada en { $place }
}
capture-saved-many-to = { $kind ->
    [date] { $count } tareas guardadas; { $away } para el { $place }
    [relative] { $count } tareas guardadas; { $away } para { $place }
    [horizon] { $count } tareas guardadas; { $away } en { $place }
   *[list] { $count } tareas guardadas; { $away } en { $place }
}
capture-saved-many-elsewhere = { $count } tareas guardadas; { $away } en otro sitio
capture-label-spelled = { $typed } → { $fixed }
capture-spelling-fixed-toast = Ortografía corregida: { $fixes }
capture-spelling-undo-failed = No se pudieron dejar las palabras como las escribiste. La tarea corregida está guardada.
capture-placement-show = Mostrar
capture-taken-back = Deshecho.
capture-take-back-failed = No se pudo deshacer. Sigue guardado.
capture-label-today = Hoy
capture-label-tomorrow = Mañana
# $date is a day and time.
capture-chip-due = Vence { $date }
capture-chip-repeats = Se repite
# Repeat rules in words. $interval is how many days, weeks, months or years apart.
capture-repeat-after-days = { $interval ->
    [one] Cada día después de completarla
   *[other] Cada { $interval } días después de completarla
}
capture-repeat-after-weeks = { $interval ->
    [one] Cada semana después de completarla
   *[other] Cada { $interval } semanas después de completarla
}
capture-repeat-daily = { $interval ->
    [one] Cada día
   *[other] Cada { $interval } días
}
# $days is one weekday, or several short ones as a list.
capture-repeat-weekly = { $interval ->
    [1] Cada { $days }
    [2] Cada dos semanas: { $days }
   *[other] Cada { $interval } semanas: { $days }
}
capture-repeat-weekdays = { $interval ->
    [1] Cada día laborable
   *[other] Cada { $interval } semanas, los días laborables
}
capture-repeat-weekend = { $interval ->
    [1] Cada fin de semana
   *[other] Cada { $interval } semanas, el fin de semana
}
# $day is a day of the month (capture-repeat-day-number or capture-repeat-last-day), or several as a list.
capture-repeat-monthly = { $interval ->
    [one] Cada mes, el { $day }
   *[other] Cada { $interval } meses, el { $day }
}
capture-repeat-monthly-last-day = El último día de cada mes
# $place is a place in the month (capture-repeat-place), or several as a list; $weekday is a weekday.
capture-repeat-monthly-nth = { $interval ->
    [one] El { $place } { $weekday } de cada mes
   *[other] Cada { $interval } meses, el { $place } { $weekday }
}
# As above, counting every day of the month.
capture-repeat-monthly-nth-day = { $interval ->
    [one] Cada mes, el { $place } día
   *[other] Cada { $interval } meses, el { $place } día
}
capture-repeat-monthly-workday = { $interval ->
    [one] Cada mes, el { $place } día laborable
   *[other] Cada { $interval } meses, el { $place } día laborable
}
# $date is a day and month.
capture-repeat-yearly = { $interval ->
    [one] Cada año, el { $date }
   *[other] Cada { $interval } años, el { $date }
}
# A repeat with an end. $rule is the repeat in words, $date its last day.
capture-repeat-until = { $rule } hasta el { $date }
# A place in the month: 1 to 5 from its start, -1 the last.
capture-repeat-place = { $place ->
    [1] primer
    [2] segundo
    [3] tercer
    [4] cuarto
    [5] quinto
    [-1] último
   *[other] { NUMBER($place, type: "ordinal") ->
       *[other] { $place }.º
    }
}
# A day of the month.
capture-repeat-day-number = { NUMBER($day, type: "ordinal") ->
   *[other] { $day }
}
capture-repeat-last-day = último día
capture-chip-dismiss = Quitar
capture-pill-add = + { $label }
capture-chip-date-time = { $date }, { $time }
# $zone is the city of the time zone the text named.
capture-chip-date-time-zone = { $date }, { $time } ({ $zone })
capture-chip-new-list = Lista nueva: { $name }
capture-chip-remind-before = Recordar { $duration } antes
capture-chip-remind-me = Recordármelo
capture-chip-alarm = Alarma
capture-chip-later = Más tarde
capture-label-remind-at = Recordar a las { $time }
# $title is the task, $place where it goes.
capture-summary = { $kind ->
    [date] «{ $title }» queda para el { $place }
    [relative] «{ $title }» queda para { $place }
    [horizon] «{ $title }» va a { $place }
   *[list] «{ $title }» va a { $place }
}
# $accepted of $total tasks with the word $feature got $value in $field.
capture-reason-learned-habit = { $field ->
    [estimate_minutes] Diste unos { $value } a { $accepted } de { $total } tareas «{ $feature }»
    [list] Pusiste { $accepted } de { $total } tareas «{ $feature }» en la lista { $value }
   *[other] Diste { $value } a { $accepted } de { $total } tareas «{ $feature }»
}
capture-reason-word-suggests-weight = Las tareas «{ $word }» suelen ser { $weight }
capture-reason-mentions-list = Menciona tu lista «{ $list }»
capture-reason-list-matched = «@{ $typed }» coincide con tu lista { $list }
capture-reason-in-list = Estás en tu lista { $list }
capture-reason-in-horizon = Estás en { $horizon }
capture-reason-typical-for-weight = Lo habitual para { $weight }
capture-reason-reminds-at-time = Te avisa a la hora que pusiste
capture-reason-spelling-fixed = «{ $typed }» parecía una errata de «{ $fixed }»
capture-ask-which-date = ¿Qué fecha es «{ $raw }»?
capture-ask-today-or-next-week = Hoy es { $weekday }. ¿Querías decir hoy o la semana que viene?
capture-ask-am-pm = ¿Querías decir las { $time } de la mañana o de la tarde?
capture-ask-horizon = «{ $word }» es abierto. ¿Qué horizonte encaja mejor?
capture-ask-which-do-date = Aquí hay más de una fecha. ¿Cuál?
capture-ask-which-deadline = Aquí hay más de un plazo. ¿Cuál?
capture-ask-passed-today = Las { $time } ya pasaron hoy. ¿Mañana?
capture-ask-when-remind = ¿Cuándo debe avisarte?
capture-option-today-on = Hoy ({ $date })
capture-option-next-weekday = El próximo { $weekday } ({ $date })
capture-option-tomorrow-on = Mañana ({ $date })
capture-option-today-past = Hoy (ya pasó)
capture-option-in-an-hour = Dentro de una hora
capture-option-this-evening = Esta tarde, { $time }
capture-option-tomorrow-at = Mañana, { $time }
capture-voice-cancelled = Se dejó fuera «{ $clause }» porque dijiste «{ $trigger }»
capture-voice-cancel-marker = Se retiró lo que iba antes de «{ $trigger }»
capture-voice-replaced-time = Se cambió la hora de «{ $phrase }» a «{ $with }» porque dijiste «{ $trigger }»
capture-voice-set-time = Se puso la hora a las { $time } porque dijiste «{ $trigger }»
capture-voice-replaced = Se cambió «{ $from }» por «{ $to }» porque dijiste «{ $trigger }»
capture-voice-applied = Se usó «{ $text }» porque dijiste «{ $trigger }»
# Sample captures for the Add bar's placeholder; each is one the capture parser reads.
capture-example-1 = Llamar a Sam mañana a las 9 #casa
capture-example-2 = Pagar el alquiler antes del viernes
capture-example-3 = Regar las plantas todos los lunes
capture-example-4 = Escribir el informe 45 minutos
capture-example-5 = Pedir cita en la peluquería la semana que viene
capture-example-6 = Aprender guitarra algún día
capture-example-7 = Sacar la basura todos los martes a las 19:00
capture-example-8 = Enviar la factura antes del día 30
capture-example-9 = Comprar leche #recados
capture-example-10 = Limpiar la cocina todos los sábados
capture-example-11 = Planear el viaje 2 horas
capture-example-12 = Renovar el pasaporte en 2 semanas
capture-example-13 = Llamar al dentista el lunes a las 10:30

## The list dialog

list-dialog-create-title = Nueva lista
list-dialog-edit-title = Editar lista
list-dialog-name = Nombre
list-dialog-colour = Color
list-dialog-name-taken = Ya existe una lista con este nombre.
list-dialog-delete = Eliminar lista
list-group-dialog-title = Nuevo grupo
list-group-dialog-name = Nombre del grupo
list-group-new = Nuevo grupo
# $name is the list's name.
list-create-failed = No se pudo crear la lista «{ $name }». Inténtalo en un momento.
list-save-failed = No se pudieron guardar los cambios de «{ $name }». Puede que se haya eliminado.
# $inbox is the Inbox's name.
list-delete-failed = No se pudo eliminar «{ $name }», así que ha vuelto. Sus tareas están en { $inbox }.
list-inbox-not-deletable = { $name } no se puede eliminar. Guarda todas las tareas sin otra lista.
common-save = Guardar
common-create = Crear
common-cancel = Cancelar
common-try-again = Reintentar

## Opening the tasks

vault-opening = Abriendo tus datos…
vault-title-failed = Orvane no pudo abrir tus tareas
vault-title-cant-open = Tus tareas no se pueden abrir ahora
vault-check-failed = Orvane no pudo comprobar si tus tareas están abiertas. Cierra Orvane y vuelve a abrirlo.
vault-restore = Restaurar
vault-start-empty = Empezar con una lista vacía
vault-leftover = Recuperar la copia anterior
vault-start-fresh = Empezar de cero y conservar las copias
vault-progress-title = { $kind ->
    [protecting] Protegiendo tus tareas
    [updating] Actualizando tus tareas
   *[restoring] Restaurando tus tareas
}
vault-progress-why = { $kind ->
    [protecting] Orvane está cifrando tus tareas en este equipo. Solo ocurre una vez.
    [updating] Orvane guardó una copia y está poniendo tus tareas al día para esta versión.
   *[restoring] Orvane está recuperando tus tareas desde una copia.
}
vault-progress-part = { $label } (parte { $part } de { $parts })
vault-progress-safe = Tus tareas siguen a salvo mientras tanto.
vault-minimize = Minimizar
vault-title = { $cause ->
    [device_key_missing] Introduce el código de tu kit de recuperación
    [device_unavailable] La clave de tus tareas no respondió
    [denied] Esta cuenta no puede abrir tus tareas
    [vault_damaged] El archivo de clave de Orvane está dañado
    [vault_missing] Falta el archivo de clave de Orvane
    [vault_missing_backup_copy_found] Falta el archivo de clave de Orvane
    [vault_unreadable] Orvane no puede leer su archivo de clave
    [wrong_key] El archivo de clave de Orvane no corresponde a tus tareas
    [vault_from_newer_version] Una versión más nueva de Orvane guardó estas tareas
    [database_missing] Falta tu lista de tareas
    [database_from_newer_version] Una versión más nueva de Orvane guardó estas tareas
    [only_backups_found] Solo se encontraron copias de seguridad de tus tareas
    [backups_without_key_file] Falta el archivo de clave de tus copias de seguridad
    [database_damaged] Tu lista de tareas está dañada
    [disk_full] El disco está lleno
    [file_locked] Otro programa está usando los archivos de Orvane
    [no_device_protector] No hay un lugar seguro para la clave de Orvane
    [conflict] Se encontraron dos copias de tus tareas
    [io] Orvane no pudo leer ni escribir sus archivos
    [database] Orvane no pudo abrir su base de datos
    [platform_not_supported] Este sistema aún no es compatible
   *[other] Tus tareas no se pueden abrir ahora
}
vault-copy-where = { $kind ->
    [backups] Tus copias de seguridad se vuelven a abrir con una copia del archivo de clave vault.json. Búscala:
   *[key] Puede que aún exista una copia del archivo de clave vault.json. Búscala:
}
vault-copy-cloud-synced = en la carpeta en la nube con la que se sincronizan estos datos: su historial de versiones o su papelera puede guardar un vault.json anterior
vault-copy-cloud = en un almacenamiento en la nube al que copiaste la carpeta de Orvane
vault-copy-usb = en una memoria USB o un disco externo
vault-copy-backup-app = en las copias de la carpeta de Orvane que hizo tu aplicación de copias de seguridad
vault-copy-bin = { $os ->
    [macos] en la papelera del Mac
    [linux] en la papelera
   *[other] en la papelera de reciclaje
}
vault-copy-put-back = Pon la copia en { $folder } y elige «Reintentar».
vault-start-fresh-help = ¿No hay copia? Empieza de cero: Orvane crea una lista de tareas nueva y vacía y guarda aparte las copias de seguridad antiguas, por si el archivo de clave aparece más tarde.
vault-denied-help = Inicia sesión como el usuario que configuró Orvane en este equipo, o introduce aquí el código de tu kit de recuperación.
vault-newer-help = Instala la versión más reciente de Orvane y vuelve a abrirlo. No se cambió nada, así que tus tareas se abrirán allí tal como estaban.
vault-unavailable-help = { $code ->
    [yes] Suele ser pasajero: elige «Reintentar» en un momento. Si vuelve a pasar, el código de tu kit de recuperación también abre tus tareas.
   *[no] Suele ser pasajero: elige «Reintentar» en un momento.
}
vault-conflict-help = Deja la copia que quieras en { $folder }, saca la otra de esa carpeta y elige «Reintentar».
vault-code-backups-help = Tu código está en el kit de recuperación que imprimiste o guardaste al configurar Orvane. Sin él, estas tareas y sus copias de seguridad no se pueden abrir.
vault-start-fresh-no-kit-help = ¿No tienes kit de recuperación? Empieza de cero: Orvane crea una lista de tareas nueva y vacía y guarda aparte las copias de seguridad antiguas.
vault-icloud-backup-found = Orvane encontró una copia de seguridad de tus tareas en iCloud Drive y la trajo a este Mac.
vault-icloud-still-downloading = Algunas de tus copias de seguridad en iCloud Drive aún se están descargando. Aparecerán cuando estén en este Mac.
vault-code-help = 28 letras y cifras en 7 grupos. Los guiones y espacios no importan; la O cuenta como 0, la I y la L como 1.
vault-code-count = { $count } de { $total }
vault-restore-title = Restaurar una copia de seguridad
vault-restore-help = { $missing ->
    [yes] Una copia de seguridad recupera tus tareas tal como estaban cuando se hizo. Faltan los cambios posteriores.
   *[no] Orvane pone una copia de seguridad en lugar de la lista de tareas dañada y guarda aparte el archivo dañado. Faltan los cambios posteriores a la copia.
}
vault-backups-newest-hint = Orvane prueba las copias de la más reciente a la más antigua y abre la primera que pasa su comprobación.
vault-backup-unknown-date = Fecha desconocida
vault-backup-kind = { $kind ->
    [pre_migration] Antes de una actualización
    [earlier] Copia anterior
   *[daily] Copia diaria
}
vault-restore-code = Código del kit de recuperación para esta copia
vault-restoring = Restaurando…
vault-backups-looking = Buscando copias de seguridad…
vault-backups-error = Orvane no pudo listar las copias de seguridad: { $error } Aun así puedes restaurar la más reciente que funcione.
vault-backups-failed = Orvane no pudo listar las copias de seguridad. Aun así puedes restaurar la más reciente que funcione.
vault-leftover-dated = Recuperar la copia del { $date }
vault-leftover-busy = Recuperando la copia…
vault-starting-fresh = Empezando de cero…
vault-trying = Reintentando…
sentence-end = { $text }.
passcode-enter-kit-code = Introduce los 28 caracteres del código de tu kit de recuperación.

## The quick-add window

quick-add-label = Nueva tarea
quick-add-placeholder = Escribe una tarea, como «{ $example }»
quick-add-add = Añadir
quick-add-hint = Prueba fechas, horas, @Lista, #etiqueta o ~30m
quick-add-key-enter-does = Añadir
quick-add-key-shift-enter-does = Añadir otra
quick-add-key-esc-does = Cerrar
quick-add-not-open = Tus tareas aún no están abiertas, así que no se guardó. Tu texto se conserva: inténtalo cuando Orvane se haya abierto.
quick-add-app-locked = Orvane está bloqueado, así que no se guardó. Tu texto se conserva.
quick-add-save-failed = No se pudo guardar esa tarea. Tu texto se conserva: inténtalo de nuevo.
quick-add-saved-locked = Guardada. Estará en Orvane cuando desbloquees.
# $title is the task, $place where it went.
quick-add-saved-to = { $kind ->
    [date] «{ $title }» guardada para el { $place }
    [relative] «{ $title }» guardada para { $place }
    [horizon] «{ $title }» guardada en { $place }
   *[list] «{ $title }» guardada en { $place }
}
quick-add-added = Añadida.
# A repeating task moved on to its next time. $date is that day.
task-repeat-next = Hecho. La próxima es el { $date }.
# A repeating task without a day moved on.
task-repeat-next-cycle = Hecha. Volverá la próxima vez.

## Today's notices

# Title of the notice after some days away.
home-away-title = Hola de nuevo
# $days is how long the user was away (0: unknown), $count the tasks carried over.
home-away-carried = Estuviste fuera { $days ->
    [0] unos días
    [one] { $days } día
   *[other] { $days } días
}. { $count ->
    [one] { $count } tarea sigue en Hoy.
   *[other] { $count } tareas siguen en Hoy.
}
# $days is how long the user was away (0: unknown).
home-away-nothing-carried = Estuviste fuera { $days ->
    [0] unos días
    [one] { $days } día
   *[other] { $days } días
}. No quedó nada pendiente.
home-away-move-later = Mover a Más tarde
home-away-keep-today = Dejar en Hoy
home-notice-got-it = Entendido
home-missed-title = Mientras no estabas
# $titles lists the tasks' titles.
home-missed-reminders = { $count ->
    [one] Te perdiste un recordatorio: { $titles }.
   *[other] Te perdiste { $count } recordatorios: { $titles }.
}
# $more is how many more were missed.
home-missed-reminders-more = Te perdiste recordatorios de { $titles } y { $more } más.
home-moved-on-title = Repeticiones que pasaron a la siguiente
home-moved-on = { $title }: se perdió el { $date }, la próxima es el { $next }
task-moved-on = Se perdió el { $date }, la próxima es el { $next }
home-carried-title = { $count ->
    [one] { $count } tarea traída de antes
   *[other] { $count } tareas traídas de antes
}
fresh-start-moved = { $count ->
    [one] { $count } tarea movida a Más tarde.
   *[other] { $count } tareas movidas a Más tarde.
}
fresh-start-nothing-moved = No se movió nada: una fecha límite en los próximos dos días mantiene la tarea en Hoy.
fresh-start-failed = No se pudieron mover esas tareas. Vuelven a estar en Hoy.
fresh-start-undo-failed = No se pudieron devolver esas tareas.

## The task pane and the list dialog

task-pane-open-tab = Abrir en una pestaña nueva
task-pane-close = Cerrar los detalles de la tarea
task-pane-pin = Fijar en el foco
task-pane-unpin = Quitar del foco
task-pane-loading = Cargando la tarea…
task-lock = Bloquear esta tarea
task-unlock-passcode = Desbloquear esta tarea con tu código
task-unlock-hello =
    { $auth ->
        [touch_id] Desbloquear esta tarea con Touch ID
        [mac_password] Desbloquear esta tarea con la contraseña del Mac
       *[windows_hello] Desbloquear esta tarea con Windows Hello
    }
task-locked-heading = Esta tarea está bloqueada
task-locked-body-passcode = Su texto sigue oculto hasta que escribas tu código.
task-locked-body-hello =
    { $auth ->
        [touch_id] Su texto sigue oculto hasta que Touch ID confirme que eres tú.
        [mac_password] Su texto sigue oculto hasta que escribas la contraseña del Mac.
       *[windows_hello] Su texto sigue oculto hasta que Windows Hello confirme que eres tú.
    }
task-reveal-passcode = Desbloquear con tu código
task-reveal-hello =
    { $auth ->
        [touch_id] Desbloquear con Touch ID
        [mac_password] Desbloquear con la contraseña del Mac
       *[windows_hello] Desbloquear con Windows Hello
    }
task-reveal-waiting =
    { $auth ->
        [touch_id] Esperando a Touch ID…
        [mac_password] Esperando la contraseña del Mac…
       *[windows_hello] Esperando a Windows Hello…
    }
task-reveal-dialog-title = Mostrar esta tarea bloqueada
task-reveal-dialog-submit = Mostrar tarea
task-unlock-dialog-title = Desbloquear esta tarea para siempre
task-unlock-dialog-text = Su texto se mostrará sin volver a pedirte el código.
task-unlock-dialog-submit = Desbloquear tarea
# $message says what went wrong.
task-lock-stays = { $message } La tarea sigue bloqueada.
task-locked-announce = Tarea bloqueada.
task-unlocked-announce = Tarea desbloqueada.
task-revealed-body = Su texto se ve mientras siga abierta aquí y se vuelve a ocultar cuando la dejes.
task-unlock-for-good = Desbloquear para siempre
task-conceal-failed = Una tarea bloqueada no se pudo volver a ocultar ahora. Orvane lo intentará de nuevo.
task-carried-title = Arrastrada
task-carried-body = Estaba planeada para un día anterior. Divídela en pasos o déjala esperar en Algún día.
task-suggest-steps = Sugerir pasos
task-effort = Esfuerzo
task-energy = Energía
task-estimate = Estimación
# $minutes is a whole number of minutes.
task-estimate-minutes = { $minutes } min
task-steps = Pasos
task-steps-menu = Más acciones de pasos
task-steps-sort-aisle = Ordenar por pasillo de la tienda
task-steps-other = Otros
task-notes = Notas
task-focus-now = Enfocar ahora
task-wont-do = No lo haré
task-when = Cuándo
task-horizon = Horizonte
task-date = Fecha
task-time = Hora
task-time-clear = Quitar la hora
task-list = Lista
task-list-new = Lista nueva...
task-remind = Recordarme
task-remind-when-off = No
task-remind-when-at-time = A esa hora
task-remind-when-10m = 10 minutos antes
task-remind-when-30m = 30 minutos antes
task-remind-when-1h = 1 hora antes
task-remind-when-1d = 1 día antes
# $time is 9:00 as the user's clock writes it.
task-remind-when-day-at = El mismo día a las { $time }
task-remind-when-day-before-at = El día anterior a las { $time }
# $duration is how long before, like “15 min”.
task-remind-when-before = { $duration } antes
task-remind-when-custom = Hora personalizada…
task-reminder-date = Fecha del recordatorio
task-reminder-time = Hora del recordatorio
task-urgent-alarm = Alarma urgente
task-more = Más
task-repeat = Repetir
task-repeat-none = No se repite
task-repeat-daily = Cada día
task-repeat-weekly = Cada semana
task-repeat-monthly = Cada mes
task-repeat-yearly = Cada año
task-skip-cycle = Saltar esta vez
task-skip-cycle-done = Saltada hasta la próxima vez.
task-skip-cycle-failed = No se pudo saltar esta vez. Inténtalo de nuevo.
task-time-zone = Mantener esta hora cuando viaje
# $city is the time zone's city.
task-time-zone-note = Sus horas siguen la hora de { $city }.
task-time-zone-kept = Las horas de esta tarea siguen ahora la hora de { $city }.
task-time-zone-cleared = Las horas de esta tarea siguen ahora la zona horaria de este ordenador.
task-time-zone-failed = No se pudo cambiar la zona horaria de esta tarea. No ha cambiado nada.
task-reminder-alarm = Una alarma urgente suena hasta que la detengas.
task-reminder-notification = Un recordatorio aparece como notificación.
date-box-invalid = Escribe una fecha como { $example }
time-box-invalid = Escribe una hora como { $example }
date-box-pick = Abrir el calendario
time-box-pick = Elegir una hora
list-dialog-new-title = Lista nueva
list-dialog-name-placeholder = Nombre de la lista
# $name is the name of the list's owner.
list-dialog-owner-renames = Solo { $name } puede cambiar el nombre de esta lista.
list-dialog-show-as = Mostrar como
list-dialog-marker-color = Color
list-dialog-marker-emoji = Emoji
list-dialog-emoji = Emoji
list-dialog-emoji-hint = Elige uno. Sin emoji, la lista conserva su color.
list-save-share-role = Solo { $name } puede cambiar eso en esta lista compartida.
list-color-name =
    { $id ->
        [purple] Morado
        [blue] Azul
        [green] Verde
        [amber] Ámbar
        [rose] Rosa
        [cyan] Cian
        [violet] Violeta
       *[gray] Gris
    }
list-emoji-group =
    { $group ->
        [everyday] Día a día
        [work] Trabajo y estudio
        [health] Salud y familia
        [food] Comida y naturaleza
       *[travel] Viajes y ocio
    }
list-emoji-name =
    { $id ->
        [house] Casa
        [shopping-cart] Carrito de la compra
        [basket] Cesta
        [broom] Escoba
        [key] Llave
        [wrench] Llave inglesa
        [package] Paquete
        [light-bulb] Bombilla
        [pin] Chincheta
        [calendar] Calendario
        [alarm-clock] Despertador
        [check-mark] Marca de verificación
        [star] Estrella
        [fire] Fuego
        [target] Diana
        [rocket] Cohete
        [briefcase] Maletín
        [laptop] Portátil
        [memo] Nota
        [bar-chart] Gráfico de barras
        [telephone] Teléfono
        [email] Correo
        [books] Libros
        [graduation-cap] Birrete
        [microscope] Microscopio
        [money-bag] Bolsa de dinero
        [credit-card] Tarjeta de crédito
        [receipt] Recibo
        [hospital] Hospital
        [pill] Pastilla
        [runner] Corredor
        [meditation] Meditación
        [flexed-arm] Bíceps
        [brain] Cerebro
        [purple-heart] Corazón morado
        [blue-heart] Corazón azul
        [family] Familia
        [baby] Bebé
        [dog] Perro
        [cat] Gato
        [apple] Manzana
        [carrot] Zanahoria
        [cooking] Cocinar
        [coffee] Café
        [pizza] Pizza
        [seedling] Brote
        [sunflower] Girasol
        [tree] Árbol
        [wave] Ola
        [sun] Sol
        [moon] Luna
        [rainbow] Arcoíris
        [airplane] Avión
        [car] Coche
        [bicycle] Bicicleta
        [luggage] Equipaje
        [globe] Globo terráqueo
        [tent] Tienda de campaña
        [party] Fiesta
        [gift] Regalo
        [music] Música
        [art] Arte
        [camera] Cámara
        [game] Videojuego
        [soccer-ball] Balón de fútbol
        [open-book] Libro abierto
        [film] Cine
       *[puzzle-piece] Pieza de puzle
    }
nav-group-dialog-new-title = Grupo nuevo
nav-group-dialog-rename-title = Cambiar el nombre del grupo
nav-group-dialog-name = Nombre del grupo
nav-group-dialog-name-taken = Ya hay un grupo con este nombre.

## Settings page, theme and language (settings screen)

nav-settings = Configuración
focus-dnd-settings-failed = No se pudo abrir la configuración de notificaciones.
tools-calendar-imported = { $count ->
    [one] Un bloque ocupado importado.
   *[other] { $count } bloques ocupados importados.
}
tools-calendar-not-loaded = No se pudo cargar el calendario: { $error }
calendar-clear-title = ¿Vaciar el calendario?
calendar-clear-text = { $count ->
    [one] Se quitará un bloque ocupado importado. No se puede deshacer.
   *[other] Se quitarán { $count } bloques ocupados importados. No se puede deshacer.
}
calendar-clear = Vaciar
calendar-clear-clearing = Vaciando…
calendar-clear-failed = No se pudo vaciar el calendario: { $error }
calendar-cleared = Calendario vaciado.

## Lock screen, passcode dialog, Recovery Kit and erase

app-lock-title = Orvane está bloqueado
app-lock-paused = El código de acceso está en pausa tras 10 intentos fallidos. Usa el código de tu kit de recuperación (o Windows Hello); después el código de acceso vuelve a funcionar.
app-lock-hidden-passcode = Tus tareas están ocultas. Escribe tu código de acceso para verlas.
app-lock-hello-unavailable = Windows Hello no está disponible; usa el código de tu kit de recuperación.
app-lock-hidden = Tus tareas están ocultas hasta que desbloquees.
app-lock-checking = Comprobando…
app-lock-unlock = Desbloquear
app-lock-unlock-hello = Desbloquear con Windows Hello
app-lock-use-code = Usar el código del kit de recuperación
app-lock-kit-code = Código del kit de recuperación
app-lock-code-help = Los 28 caracteres impresos en tu kit de recuperación. Los espacios y guiones no importan.
app-lock-unlock-code = Desbloquear con el código
passcode-name = Código de acceso
passcode-enter = Escribe tu código de acceso.
# $seconds is how long until the next try.
passcode-wait = { $seconds ->
    [one] Demasiados intentos fallidos. Espera { $seconds } segundo.
   *[other] Demasiados intentos fallidos. Espera { $seconds } segundos.
}
# The unlock button during the wait. $seconds is how long it still is.
passcode-wait-button = Espera { $seconds } s
passcode-wait-over = Ya puedes volver a intentarlo.
passcode-proof = Confirma que eres tú
passcode-current = Código de acceso actual
passcode-proof-hello = Windows Hello te pedirá que lo confirmes.
passcode-use-current = Usar mi código de acceso
passcode-use-hello = Usar Windows Hello
passcode-use-code = Usar el código de mi kit de recuperación
passcode-forgot = ¿Olvidaste tu código de acceso? Usa el código de tu kit de recuperación.
passcode-remove-title = ¿Quitar el código de acceso?
passcode-remove-text = Orvane solo se desbloqueará con Windows Hello o con el código de tu kit de recuperación.
passcode-remove = Quitar código de acceso
passcode-create-title = Crear un código de acceso
passcode-create-intro = Un código de acceso desbloquea Orvane en este equipo. Nunca sale de él.
passcode-change-title = Cambiar el código de acceso
passcode-kind = Tipo
passcode-kind-pin = PIN
passcode-kind-password = Contraseña
passcode-field = Código de acceso
passcode-new = Nuevo código de acceso
passcode-rules-pin = Al menos 6 dígitos.
passcode-rules-password = Al menos 8 caracteres, no solo dígitos, con al menos 4 caracteres distintos.
passcode-again = Escríbelo de nuevo
passcode-show = Mostrar lo que escribo
passcode-create = Crear código de acceso
passcode-change = Cambiar código de acceso
# $rule names the rule the new passcode breaks.
passcode-rule = { $rule ->
    [pin-digits] Un PIN solo tiene dígitos.
    [pin-short] Un PIN necesita al menos 6 dígitos.
    [digits-only] Una contraseña no puede tener solo dígitos. Para eso elige PIN.
    [short] Una contraseña necesita al menos 8 caracteres.
    [repeats] Usa al menos 4 caracteres distintos.
   *[long] Usa 128 caracteres o menos.
}
passcode-mismatch = Los dos códigos no coinciden.
passcode-enter-current = Escribe tu código de acceso actual.
# $mode is what was done: create, change or remove.
passcode-done = { $mode ->
    [create] Código de acceso creado.
    [change] Código de acceso cambiado.
   *[remove] Código de acceso quitado.
}
common-ok = Aceptar
common-back = Atrás
common-done = Listo
# $step is this step's number, $count how many there are.
control-step-of = Paso { $step } de { $count }
control-toggle-on = Activado
control-toggle-off = Desactivado
control-number-decrease = Disminuir
control-number-increase = Aumentar
control-password-show = Mostrar contraseña
kit-rotate-title = Renovar las claves
kit-rotate-intro = Orvane crea claves nuevas y un nuevo código de recuperación. Después:
kit-rotate-old-kit = tu kit de recuperación anterior deja de abrir tus tareas;
kit-rotate-backups = las copias de seguridad anteriores se siguen abriendo con el kit anterior;
kit-rotate-exports = los archivos exportados quedan como están.
kit-rotate = Renovar claves
kit-rotate-failed = No se pudieron renovar las claves. No cambió nada.
kit-new-title = Crear un nuevo kit de recuperación
kit-new-intro = Tu kit anterior deja de funcionar en cuanto exista el nuevo.
kit-new-create = Crear el kit nuevo
kit-finish-title = Termina tu kit de recuperación
kit-resume-intro = Orvane se bloqueó antes de que guardaras tu kit. Aquí tienes un código nuevo para guardar.
kit-show-code = Mostrar mi código
kit-setup-title = Configura tu kit de recuperación
kit-setup-intro = Tu kit de recuperación es un código que abre tus tareas si este equipo no puede, por ejemplo tras una reparación.
kit-setup-minute = Lleva un minuto.
kit-begin-failed = No se pudo crear el código. Inténtalo de nuevo.
kit-code-title = Tu código de recuperación
kit-code-intro = Guárdalo donde solo tú puedas encontrarlo.
kit-code-label = Tu código de recuperación:
# $number is the group's number, $chars its characters with spaces between.
kit-code-group = Grupo { $number }: { $chars }.
kit-code-next = Ya lo vi
kit-keep-title = Guarda tu kit
kit-keep-intro = Guárdalo como archivo, imprímelo o ambas cosas.
kit-keep-documents = Guarda el archivo fuera de este equipo, por ejemplo en una memoria USB.
kit-save-file = Guardar como archivo…
kit-saved = Guardado
kit-save-failed = No se pudo guardar el kit. Inténtalo de nuevo.
# $name is the file's name.
kit-saved-as = Guardado como { $name }
kit-saved-unnamed = Guardado
kit-print = Imprimir
kit-print-failed = No se pudo imprimir el kit.
kit-printed = Enviado a la impresora.
kit-next = Siguiente
kit-keep-first = Primero guarda o imprime el kit.
kit-confirm-title = Confirma tu kit
kit-confirm-intro = Escribe el último grupo de tu código, a partir de lo que guardaste.
kit-confirm-label = Último grupo
kit-confirm-help = Cuatro caracteres, como en tu kit.
kit-confirm-empty = Escribe el último grupo de tu código.
kit-confirm = Confirmar
kit-done-title = Tu kit está listo
kit-done-text = Guárdalo bien. Solo lo necesitas si nada más abre tus tareas.
kit-sheet-title = Kit de recuperación de Orvane
# $date is when the code was made.
kit-sheet-created = Creado el { $date }
kit-sheet-keep = Mantén esta página en privado.
kit-sheet-anyone = Cualquiera con este código y tus archivos de Orvane puede leer tus tareas.
kit-sheet-how = Para usarlo, abre Orvane y elige «Usar el código del kit de recuperación».
kit-close-without = Cerrar sin guardarlo
kit-close-warning = Tu kit anterior ya no funciona. Sin este, nada abre tus tareas si este equipo no puede.
kit-remind-later = Recordármelo más tarde
kit-nudge-title = Configura tu kit de recuperación
kit-nudge-now-title = Guarda tu nuevo kit de recuperación
kit-nudge-confirm-text = Confirma el kit que guardaste para saber que funciona.
kit-nudge-now-text = Tu kit anterior ya no abre tus tareas. Guarda el nuevo.
kit-nudge-tasks-text = Ya tienes muchas tareas. Un kit de recuperación las protege si este equipo no puede abrirlas.
kit-nudge-later-text = Lleva un minuto y protege tus tareas si este equipo no puede abrirlas.
kit-nudge-text = Un kit de recuperación abre tus tareas si este equipo no puede.
kit-nudge-not-now = Ahora no
kit-nudge-confirm = Confirmar mi kit
kit-nudge-set-up = Configurar mi kit
# What a screen reader hears when the nudge appears. $text is its text.
kit-nudge-announce = Kit de recuperación: { $text }
erase-title = ¿Borrar todos los datos?
erase-intro = Se elimina todo lo que Orvane guarda en este equipo:
erase-keys = tus tareas, listas, ajustes, copias de seguridad y claves;
erase-restarts = Orvane se reinicia como nuevo;
erase-account-stays = tu cuenta y las copias sincronizadas se mantienen;
# $os is the system the program runs on.
erase-copies-stay = { $os ->
    [windows] las copias que guardaste en otro sitio, como exportaciones en Documentos, se mantienen.
   *[other] las copias que guardaste en otro sitio, como exportaciones, se mantienen.
}
# $word is the word to type.
erase-type-word = Escribe { $word } para confirmar
erase-type-help = No se puede deshacer.
erase-confirm = Borrarlo todo
erase-erasing = Borrando…
erase-done-title = Todos los datos borrados
erase-done-text = Orvane se reinicia ahora.
erase-failed = No se pudieron borrar los datos. No cambió nada.
breakdown-title = Sugerir pasos
breakdown-read-as = Leído como { $kind }
breakdown-read-as-learned = Leído como { $kind }, como tus otras tareas “{ $word }”
breakdown-no-match = Ningún tipo de tarea coincidió, así que estos pasos son generales.
breakdown-change = Cambiar
breakdown-kind = Pasos para
breakdown-kind-likely = Probables
breakdown-kind-all = Todos los tipos
breakdown-failed = No se pudieron obtener pasos para esta tarea. Inténtalo de nuevo.
breakdown-try-again = Reintentar
breakdown-granularity = Detalle
breakdown-granularity-value = { $level } de 5
breakdown-granularity-level = { $level ->
    [1] 1 - Suave (2 a 3 pasos amplios)
    [2] 2 - Leve (3 a 4 hitos claros)
    [4] 4 - Picante (6 a 8 pasos concretos)
    [5] 5 - Muy picante (hasta 10 micropasos, para cuando empezar cuesta)
   *[3] 3 - Equilibrado (4 a 6 pasos prácticos)
}
breakdown-notes-offer = { $count ->
    [one] Tus notas enumeran un paso.
   *[other] Tus notas enumeran { $count } pasos.
}
breakdown-use-notes = Usarlos
breakdown-past = Ya dividiste “{ $title }” antes.
breakdown-use-past = Usar esos pasos
breakdown-from-notes = Estos pasos vienen de tus notas.
breakdown-from-past = Estos son los pasos de “{ $title }”.
breakdown-back = Volver a las sugerencias
breakdown-first-step = Primer paso de 2 min
breakdown-total = Unos { $minutes } min en total
breakdown-writing = { $model } está escribiendo los pasos…
breakdown-built-in = Las recetas integradas sugieren estos pasos en este equipo.
breakdown-open-settings = Abrir ajustes
breakdown-add = { $count ->
    [one] Añadir 1 paso
   *[other] Añadir { $count } pasos
}
breakdown-replace = Reemplazar pasos sin terminar
ai-locked-task = Las tareas bloqueadas quedan fuera de las funciones de IA.
ai-built-in-title = Sugerencias integradas
ai-fallback-notice = { $reason ->
    [unusable] No se pudo usar la respuesta de { $provider }, así que se muestran sugerencias integradas. { $detail }
   *[no-answer] { $provider } no respondió, así que se muestran sugerencias integradas. { $detail }
}
ai-written-by = Escrito por { $provider }.
ai-provider-generic = { $kind ->
    [local] tu modelo local
   *[other] tu modelo de IA
}
ai-sent-hint = { $what ->
    [write] Lo que escribas aquí se envía a { $provider } ({ $host }) al pulsar Organizar.
    [wrote] Lo que escribiste se envió a { $provider } ({ $host }).
    [today] Los títulos y tiempos de hoy se envían a { $provider } ({ $host }).
   *[title] El título, la lista y las notas de la tarea se envían a { $provider } ({ $host }).
}
# $kind is what went wrong, $provider the AI service.
ai-failure = { $kind ->
    [key-missing] No hay ninguna clave de API guardada para { $provider }.
    [key-refused] { $provider } no aceptó la clave de API.
    [busy] { $provider } está ocupado. Vuelve a intentarlo en un momento.
    [model-missing] { $provider } no tiene este modelo. Revisa el nombre del modelo.
    [server] { $provider } tuvo un problema por su parte.
    [timed-out] { $provider } tardó demasiado en responder.
    [unreachable] Orvane no pudo llegar a { $provider }. Revisa tu conexión y la dirección.
    [unusable] No se pudo leer la respuesta de { $provider }.
   *[other] Algo salió mal de camino a { $provider }.
}
brain-dump-title = Vaciar la mente
brain-dump-intro = Escribe todo lo que tienes en la cabeza, en cualquier orden. { $sorter } lo ordena en un plan que revisas antes de guardar nada.
brain-dump-textarea = ¿Qué tienes en mente?
brain-dump-organize = Organizar
brain-dump-organizing = Organizando…
brain-dump-empty = Escribe al menos una cosa para ordenar.
brain-dump-failed = Orvane no pudo ordenar eso. Inténtalo de nuevo.
brain-dump-failed-detail = Orvane no pudo ordenar eso: { $error }
brain-dump-plan-title = Plan propuesto
brain-dump-today = { $count ->
    [one] 1 tarea para hoy, unos { $duration }.
   *[other] { $count } tareas para hoy, unos { $duration }.
}
brain-dump-due = vence el { $date }
brain-dump-spelling-fixed = Ortografía corregida: { $typed } → { $fixed }
brain-dump-spelling-keep = Mantener “{ $typed }”
brain-dump-add = { $count ->
    [one] Añadir 1 tarea
   *[other] Añadir { $count } tareas
}
brain-dump-replan-failed = No se pudo actualizar el plan. Inténtalo de nuevo.
ritual-morning = Plan de la mañana
ritual-evening = Cerrar el día
ritual-weekly = Revisión semanal
ritual-next = Siguiente
ritual-not-now = Ahora no
morning-step-carried = Pendientes
morning-step-today = Hoy
morning-carried = { $count ->
    [one] Una tarea sigue aquí de un día anterior. Mantenla, muévela o déjala.
   *[other] { $count } tareas siguen aquí de días anteriores. Mantenlas, muévelas o déjalas.
}
morning-carried-sorted = Todo lo de días anteriores está resuelto. Ahora, el plan de hoy.
morning-keep = Mantener en Hoy
morning-later = Mover a Más tarde
morning-let-go = No lo haré
morning-today-count = { $count ->
    [one] 1 tarea en el plan de hoy.
   *[other] { $count } tareas en el plan de hoy.
}
morning-today-empty = Aún no hay nada en el plan de hoy.
morning-planned-focus = Tiempo de enfoque previsto: { $planned } de { $target }
morning-over-capacity = Es más de lo que cabe hoy. Mueve algo a Más tarde.
morning-fits = Eso cabe en tu día.
morning-top-three = Elige hasta { $max } para fijar como tus 3 principales.
morning-pick = Elegir
morning-picked = Elegida
morning-pick-label = Elegir “{ $title }” para las 3 principales
morning-pinned-in = Fijada, en { $place }
morning-start = Empezar mi día
evening-step-reflect = Reflexionar
evening-step-rest = Descansar
evening-finished = { $count ->
    [one] Hoy terminaste 1 tarea.
   *[other] Hoy terminaste { $count } tareas.
}
evening-nothing-finished = Hoy no terminaste nada, y no pasa nada.
evening-carry-over = { $count ->
    [one] 1 tarea pasa a mañana.
   *[other] { $count } tareas pasan a mañana.
}
evening-carries-over = Pasa a mañana
evening-all-done = Todo el plan de hoy está hecho.
evening-rest = Descansa. El plan de mañana te espera.
evening-done = Listo por hoy
evening-moved = { $count ->
    [one] 1 tarea movida a mañana.
   *[other] { $count } tareas movidas a mañana.
}
evening-not-saved = { $count ->
    [one] 1 tarea aún no está guardada. Orvane seguirá intentándolo.
   *[other] { $count } tareas aún no están guardadas. Orvane seguirá intentándolo.
}
evening-moved-some-not-saved = { $moved ->
    [one] Una tarea movida a mañana.
   *[other] { $moved } tareas movidas a mañana.
} { $count ->
    [one] Una tarea aún no está guardada.
   *[other] { $count } tareas aún no están guardadas.
} Orvane seguirá intentándolo.
review-step-progress = Progreso
review-step-backlog = Pendientes
review-step-ahead = La semana que viene
review-finished = { $count ->
    [one] Esta semana terminaste 1 tarea.
   *[other] Esta semana terminaste { $count } tareas.
}
review-nothing-finished = Aún no has terminado nada esta semana.
review-backlog-more = { $count } más en pendientes.
review-ahead = { $count ->
    [one] Se acerca 1 tarea. Tu capacidad diaria es { $hours }.
   *[other] Se acercan { $count } tareas. Tu capacidad diaria es { $hours }.
}
review-finish = Terminar revisión
pin-swap-title = ¿Reemplazar una fijada?
pin-swap-body = Ya hay tres tareas fijadas. Quita una para fijar “{ $title }”.
pin-swap-unpin = Quitar
pin-swap-unpin-label = Quitar “{ $title }”
trim-cancel = Cancelar
tools-label = Herramientas
tools-capture-thoughts = Vaciar la mente
tools-backup-import = Copia e importación…
tools-import-calendar = Importar calendario (.ics)…
control-more = Más
ai-disclosure-title = ¿Usar { $provider } para las funciones de IA?
ai-disclosure-intro = Con { $provider }, estas funciones envían texto a { $host }:
ai-disclosure-feature = { $feature ->
    [steps] Sugerir pasos
    [capture] Vaciar la mente
    [trim] Aligerar mi día
   *[aisles] Ordenar pasos por pasillo
}
ai-disclosure-sends = { $feature ->
    [steps] envía el título, la lista y las notas de la tarea.
    [capture] envía lo que escribes.
    [trim] envía los títulos y tiempos de hoy.
   *[aisles] envía los títulos de los pasos.
}
ai-disclosure-key = Tu clave de API queda cifrada en este equipo. Las tareas bloqueadas nunca se envían.
ai-disclosure-use = Usar { $provider }
common-and-more = y { $count } más
# Sharing and joining lists, and who is working on a shared list right now.
share-title = Compartir
share-keep-private = Mantener privada
share-private-caption = Esta lista se queda solo en tu cuenta. Desactívalo para compartirla.
share-only-you = Solo tú puedes ver esta lista.
share-share = Compartir…
share-manage = Gestionar…
share-summary-owner = { $count ->
    [one] Compartida con { $count } persona
   *[other] Compartida con { $count } personas
}
share-by-collaborator = Compartida por { $name }. Puedes editar.
share-by-viewer = Compartida por { $name }. Puedes ver.
share-changed-by = Último cambio de { $name }
share-someone = Alguien
share-done-by = Hecha por { $name }
share-you = (tú)
share-role = Pueden
share-role-collaborator = Editar
share-role-viewer = Ver
share-role-owner = Propietario
share-verify = Comprobar código de seguridad
share-verify-code = Compara este código con { $name }:
share-remove = Quitar
share-invite-open = { $kind ->
    [email] Invitación por correo
   *[link] Enlace de invitación
}, válida hasta el { $day }
share-withdraw = Retirar
share-invite-more = Invitar a alguien
share-stop = Dejar de compartir
share-leave-list = Salir de la lista
share-stop-confirm = ¿Dejar de compartir { $name }? Los demás la pierden; tú la conservas.
share-leave-confirm = ¿Salir de { $name }? Desaparecerá de tus ordenadores.
share-loading = Cargando personas…
share-sheet-title = Compartir { $name }
share-email-input = Correo
share-email-placeholder = nombre@example.com
share-more = Más opciones
share-days = La invitación vale
share-days-option = { $count ->
    [one] { $count } día
   *[other] { $count } días
}
share-until = El acceso termina el
share-until-unreadable = No se puede leer esa fecha. Elige un día o déjalo vacío.
share-send = Enviar invitación
share-copy-link = Copiar enlace de invitación
share-email-sent = Invitación enviada.
share-email-not-sent = No se pudo enviar el correo. Copia el enlace.
share-link-copied = { $days ->
    [one] Enlace copiado. Sirve una vez, durante { $days } día.
   *[other] Enlace copiado. Sirve una vez, durante { $days } días.
}
share-link-not-copied = No se pudo copiar el enlace. Selecciónalo abajo y cópialo.
share-stopped = Se dejó de compartir.
share-left = Saliste de la lista.
share-only-you-group = Solo tú puedes ver este grupo.
share-group-scope = { $count ->
    [0] Las personas con quienes compartes este grupo reciben todas sus listas.
    [one] Una lista de este grupo queda fuera de lo compartido.
   *[other] { $count } listas de este grupo quedan fuera de lo compartido.
}
share-list-in-group-scope = Esta lista está en { $group }. Aquí compartes solo esta lista.
share-leave-group = Salir del grupo
share-left-group = Saliste del grupo.
share-stop-confirm-in-group = Sigue en { $group }, como privada.
share-not-yet = Aún sin compartir
share-not-yet-share-list = Compartir { $name } con el grupo
share-not-yet-started = { $name } se está compartiendo con el grupo.
share-task-private = Hacer privada
share-task-unprivate = Compartir con la lista
share-task-private-announce = Ahora solo tú puedes ver esta tarea.
share-private-note = Puedes hacer privada una tarea: los demás de esta lista no la verán.
share-copy-to-mine = Copiar a mis listas
share-copied-to-mine = Copiada a tu Entrada.
share-notice-joined = { $person } se unió a { $name }.
share-notice-ended = { $name } ya no se comparte contigo.
share-notice-read-only = Ahora solo puedes ver { $name }: tus cambios que aún no se habían enviado no se compartieron.
share-notice-read-only-undone = { $count ->
    [one] Ahora solo puedes ver { $name }: un cambio tuyo aún no se había enviado, así que no se compartió y se deshizo aquí ({ $items }).
   *[other] Ahora solo puedes ver { $name }: { $count } cambios tuyos aún no se habían enviado, así que no se compartieron y se deshicieron aquí ({ $items }).
}
share-dismiss = Descartar
share-error-failed = No funcionó. Inténtalo de nuevo.
# Sharing asked for, or refused, on a computer where nobody is signed in.
share-error-signed-out = Para compartir necesitas una cuenta. Inicia sesión o crea una en Configuración › Cuenta.
# The same in a version of the program that has no accounts.
share-error-no-accounts = Para compartir necesitas una cuenta, y las cuentas no están configuradas en esta versión de Orvane.
share-error-not-owner = Solo el propietario puede hacerlo.
share-error-private = Esta lista es privada.
share-error-not-found = Ese uso compartido ya no existe.
share-error-bad-input = Algo de la invitación no es correcto.
share-error-bad-email = Escribe una dirección de correo completa.
share-error-limit = Demasiadas invitaciones por ahora. Inténtalo más tarde.
share-error-busy = El servidor de sincronización está ocupado con tu cuenta ahora mismo. Inténtalo de nuevo en un minuto.
share-error-offline = No se puede conectar con el servidor de sincronización ahora mismo. Comprueba tu conexión o inténtalo de nuevo en unos minutos.
share-error-gone = Esta invitación ya no es válida.
share-error-used = Esta invitación ya se usó.
share-error-joined = Ya estás en esta lista.
share-error-expired = Esta invitación ha caducado.
share-error-own-invite = Es tu propia invitación.
share-error-proof = No se pudo comprobar esta invitación.
share-error-link-incomplete = Este enlace está incompleto. Copia el enlace entero.
share-error-other-email = Esta invitación se envió a otra dirección.
share-error-full = Esta lista ya tiene 10 personas.
share-error-key-pending = La lista aún está llegando. Inténtalo pronto.
share-error-owner-cant-leave = El propietario no puede salir. Deja de compartir.
share-viewer-read-only = Puedes ver esta lista. Solo quienes pueden editarla añaden tareas.
join-title = Unirse a una lista
join-have-invite = Tengo una invitación
join-have-invite-text = ¿Alguien compartió una lista contigo? Pega su enlace.
join-paste-label = Enlace de invitación
join-continue = Continuar
join-not-a-link = Eso no es un enlace de invitación.
join-invited-by = { $name } te invitó a una lista.
join-role-collaborator = Podrás añadir y editar tareas.
join-role-viewer = Podrás ver las tareas.
join-private-note = Tus otras listas siguen siendo privadas.
join-join = Unirse
join-joining = Uniéndote…
join-not-now = Ahora no
join-forget = Olvidar esta invitación
join-forgotten = Invitación olvidada. No se volverá a abrir.
join-joined = Te uniste a la lista de { $name }.
join-sign-in-first = Inicia sesión para unirte. La invitación se guarda hasta entonces.
join-needs-link = Primero vincula este ordenador a tu cuenta.
join-link-this = Vincular este ordenador
join-other-email = Esta invitación es para otra dirección. Has iniciado sesión como { $email }.
join-expired = Esta invitación caducó. Pide otra a { $name }.
join-card = { $name } te invitó a una lista.
join-decline = Rechazar
join-declined = Invitación rechazada.
join-getting-list = Recibiendo la lista de { $name }…
join-getting-list-late = Hace falta que un ordenador de { $name } esté encendido.
live-adding = { $name } está añadiendo una tarea
live-editing = { $name } está editando una tarea
live-several = { $count ->
    [one] { $first } y { $count } persona más trabajan en esta lista
   *[other] { $first } y { $count } personas más trabajan en esta lista
}
live-activity-label = Mostrar cuándo otros trabajan en una lista compartida
common-close = Cerrar
import-title = Importar y copia de seguridad
import-tab = Importar
export-tab = Exportar
import-provider = { $provider ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Recordatorios de Apple
    [markdown] Markdown
    [csv] CSV
   *[auto] Archivo detectado
}
import-source-label = Origen
import-source = { $source ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Recordatorios de Apple
    [markdown] Markdown
    [csv] CSV
    [orvane] Copia de Orvane (JSON)
    [calendar] Horas ocupadas del calendario (.ics)
   *[auto] Detectar del archivo
}
import-last = { $count ->
    [one] Tu última importación añadió 1 tarea. Puedes deshacerla hasta { $until }.
   *[other] Tu última importación añadió { $count } tareas. Puedes deshacerla hasta { $until }.
}
import-undo = Deshacer importación
import-calendar-loaded = { $count ->
    [one] 1 bloque ocupado cargado.
   *[other] { $count } bloques ocupados cargados.
}
import-nothing-imported = No se importó nada.
import-imported = { $count ->
    [one] 1 tarea importada.
   *[other] { $count } tareas importadas.
}
import-preview-calendar-label = Horas ocupadas del calendario
import-preview-events = { $count ->
    [one] 1 evento
   *[other] { $count } eventos
}
import-preview-calendar-note = Las horas ocupadas mantienen realista tu plan diario. No se crean tareas con ellas.
import-preview-file-label = Desde { $provider }
import-preview-tasks = { $count ->
    [one] 1 tarea
   *[other] { $count } tareas
}
import-preview-count = { $kind ->
    [active] { $count } activas
    [completed] { $count } completadas
   *[let-go] { $count } no las haré
}
import-preview-lists = { $others ->
    [0] Listas: { $names }
   *[other] Listas: { $names } y { $others } más
}
import-preview-overdue = { $fresh ->
    [yes] { $count ->
        [one] Una tarea vencida pasa a Más tarde.
       *[other] { $count } tareas vencidas pasan a Más tarde.
    }
   *[no] { $count ->
        [one] Una tarea está vencida y conserva su fecha.
       *[other] { $count } tareas están vencidas y conservan sus fechas.
    }
}
import-preview-collapsed = { $count ->
    [one] Una serie de copias repetidas queda como una tarea repetitiva.
   *[other] { $count } series de copias repetidas quedan como una tarea repetitiva cada una.
}
import-preview-skipped = { $count ->
    [one] Se omite 1 fila:
   *[other] Se omiten { $count } filas:
}
import-orvane-question = ¿Restaurar un archivo de exportación de Orvane?
import-orvane-open = Abrir archivo .orvane…
import-orvane-opening = Abriendo…
import-orvane-export = Exportación de Orvane
import-orvane-needs-passphrase = necesita su frase de contraseña.
import-orvane-opened = { $way ->
    [passphrase] abierto con su frase de contraseña.
   *[kit] abierto con tu kit de recuperación.
}
import-orvane-opened-saved = Guardado el { $date }.
import-orvane-another = Elegir otro archivo
import-orvane-passphrase-help = La frase con la que se guardó. No se conserva una vez abierto.
import-orvane-use-open = Las exportaciones de Orvane se abren con «Abrir archivo .orvane…», que las descifra de forma segura.
import-browse = Examinar…
import-kept-aside = { $name } ({ $size }) está listo para importar.
import-clear = Borrar
import-raw-label = O pega lo que exportó otra aplicación
import-dates = Fechas
import-dates-fresh-start = Empezar de cero: las tareas anteriores pasan a Más tarde
import-dates-as-is = Mantener todas las fechas como están
import-load-busy-blocks = { $count ->
    [one] Cargar 1 bloque ocupado
   *[other] Cargar { $count } bloques ocupados
}
import-tasks = { $count ->
    [one] Importar 1 tarea
   *[other] Importar { $count } tareas
}
import-preview = Vista previa
import-reading = Leyendo...
import-open-file = Abrir archivo
import-file-empty = El archivo está vacío.
import-nothing-chosen = Elige un archivo o pega lo que exportó otra aplicación.
import-no-tasks-title = No se encontraron tareas
import-no-tasks = Orvane no encontró tareas aquí. Revisa el origen e inténtalo de nuevo.
import-read-failed = No se pudo leer: { $error }
import-failed = La importación no terminó: { $error }
import-undone = Importación deshecha
import-undone-removed = { $count ->
    [one] Se quitó 1 tarea.
   *[other] Se quitaron { $count } tareas.
}
import-undone-kept = { $removed ->
    [one] Se quitó una tarea
   *[other] Se quitaron { $removed } tareas
}; { $kept ->
    [one] se conserva una que cambiaste después.
   *[other] se conservan { $kept } que cambiaste después.
}
import-undo-failed = No se pudo deshacer la importación: { $error }
import-open-failed = No se pudo abrir el archivo: { $error }
# $kind is what the file holds instead of tasks.
import-not-tasks = { $kind ->
    [contacts] Es un archivo de contactos (una vCard), no de tareas. No se importó nada.
   *[ics] Este archivo termina en .ics pero no tiene calendario ni recordatorios. No se importó nada.
}
export-intro = Guarda todo en un archivo, para conservarlo o llevarlo a otro equipo.
export-kind = ¿Qué tipo de archivo?
export-kind-encrypted = Cifrado (recomendado)
export-kind-encrypted-caption = Un archivo .orvane que solo tú puedes abrir.
export-kind-plain = Sin cifrar
export-kind-plain-caption = Un archivo CSV, Markdown o JSON que cualquier aplicación lee.
export-opens = ¿Cómo se abre?
export-opens-kit = Se abre con tu kit de recuperación
export-opens-kit-caption = El código de tu kit de recuperación lo abre en cualquier equipo.
export-opens-passphrase = Se abre con una frase de contraseña
export-format = Formato
export-format-caption = CSV sirve para hojas de cálculo, Markdown se lee como texto, JSON lo guarda todo.
export-not-encrypted = Quien obtenga este archivo puede leer todas sus tareas.
export-passphrase = Frase de contraseña
export-passphrase-again = Repite la frase
export-passphrase-guidance = Usa al menos { $min } caracteres, por ejemplo unas palabras sin relación.
export-passphrase-problem = { $problem ->
    [empty] Escribe una frase de contraseña.
    [short] { $chars ->
        [one] Esa frase tiene un carácter.
       *[other] Esa frase tiene { $chars } caracteres.
    }
    [long] Esa frase es demasiado larga.
   *[repeats] Esa frase repite demasiado pocos caracteres.
}
export-passphrase-mismatch = Las dos frases no coinciden.
export-saved = Guardado “{ $file }”.
export-saving = Guardando…
export-save-encrypted = Guardar archivo cifrado…
export-continue = Continuar…
export-confirm-title = ¿Guardar un archivo sin cifrar?
export-confirm-warning = Quien lo abra puede leer tus tareas, notas y listas. Guárdalo en un lugar privado.
export-confirm-save = Guardar archivo { $format } sin cifrar…
export-go-back = Volver
export-locked-title = ¿Incluir tareas bloqueadas?
export-locked-text = Esta exportación incluye tareas bloqueadas completas. Escribe tu código para seguir.
export-locked-not-saved = No se guardó nada: la exportación incluye tareas bloqueadas.
export-desktop-only = Las exportaciones las hace la aplicación de escritorio.
capacity-trim = Aligerar mi día
trim-loading = Buscando lo que puede esperar…
trim-unavailable = Aligerar mi día no está disponible ahora. Inténtalo en un momento.
trim-before-after = De { $before } a { $after }.
trim-limit = Tu límite es { $limit }.
trim-protected = Se queda en Hoy: fijada o vence pronto
trim-action = { $action ->
    [keep] Mantener
    [break] Empezar poco a poco
    [tomorrow] Mañana
   *[later] Más tarde
}
trim-apply = Aplicar
trim-applying = Aplicando…
trim-no-proposal = Nada que aligerar: tu día cabe.
trim-kickoff-step = Dedica 15 minutos a empezar
trim-applied = { $count ->
    [one] Se quitó 1 tarea de Hoy.
   *[other] Se quitaron { $count } tareas de Hoy.
}
trim-partly-saved = { $count ->
    [one] Aligerado, pero 1 cambio no se guardó y se deshizo.
   *[other] Aligerado, pero { $count } cambios no se guardaron y se deshicieron.
}
trim-not-saved = { $count ->
    [one] El cambio no se guardó, así que Hoy queda como estaba.
   *[other] { $count } cambios no se guardaron, así que Hoy queda como estaba.
}
task-steps-sorting = Ordenando los pasos por pasillo…
task-steps-sorted = Pasos ordenados por pasillo.
task-steps-sorted-fallback = Pasos ordenados con los pasillos integrados, porque { $provider } no respondió.
task-steps-sort-failed = No se pudieron ordenar los pasos. Inténtalo de nuevo.
task-steps-aisles-not-saved = Los pasillos no se recordaron en este equipo.
focus-start = Enfoque
focus-status-held = Recordatorios en pausa
focus-status-not-held = Pueden llegar recordatorios
focus-status-windows-focus = No molestar está activado
focus-dnd-unsupported = Este escritorio no admite No molestar
focus-exit = Salir del enfoque
focus-focusing-on = Enfocado en
focus-mark-done = Marcar como hecha
focus-break-it-down = Dividirla
focus-on-break = En un descanso
focus-breathe = Inhala, exhala. La tarea esperará.
focus-back = Volver al enfoque
focus-more = Más
focus-take-break = Tomar un descanso de 5 minutos
focus-dnd-settings = Ajustes de notificaciones
focus-reminders-not-held = Pueden llegar recordatorios durante esta sesión de enfoque.
focus-reminders-release-failed = Aún no se pudieron reactivar los recordatorios. Orvane seguirá intentándolo.
focus-ended-task-gone = La sesión de enfoque terminó: su tarea está hecha o ya no existe.
review-pace-even = Tus estimaciones coincidieron con lo que tardaron las tareas.
review-pace = Las tareas tardaron { $pace } veces lo que estimaste.
review-list-done = { $count ->
    [one] 1 hecha
   *[other] { $count } hechas
}
task-two-versions = { $field ->
    [notes] Las notas se cambiaron en dos ordenadores. Este ordenador: «{ $mine }» · Otro ordenador: «{ $theirs }»
    [task] El título y las notas se cambiaron en dos ordenadores. Este ordenador: «{ $mine }» · Otro ordenador: «{ $theirs }»
   *[title] El título se cambió en dos ordenadores. Este ordenador: «{ $mine }» · Otro ordenador: «{ $theirs }»
}

## The calendar

calendar-previous = { $mode ->
    [month] Mes anterior
   *[week] Semana anterior
}
calendar-next = { $mode ->
    [month] Mes siguiente
   *[week] Semana siguiente
}
calendar-today = Hoy
calendar-replan = Mover { $count } a más tarde hoy
calendar-replan-title = Da a las tareas de hoy cuyo tiempo pasó las próximas horas libres de hoy.
calendar-unplanned = Sin planificar ({ $count })
calendar-unplanned-title = Mostrar u ocultar las tareas sin día.
calendar-unplanned-label = Tareas sin planificar
calendar-unplanned-hint = Arrastra una tarea a un día para planearla.
calendar-no-time = Sin hora
calendar-due = Vence
calendar-minutes = { $minutes } min
calendar-day-add = Añadir una tarea el { $day }.
calendar-day-add-over = Añadir una tarea el { $day }. { $sum }
calendar-hour-add = Añadir una tarea a las { $time }
calendar-block-label = { $title }, { $span }, { $energy }
calendar-busy-title = { $title }, { $span }. Ocupado, de tu calendario importado
calendar-busy-count = { $count } ocupado
calendar-busy-blocks = { $count ->
    [one] Un bloque ocupado de tu calendario importado
   *[other] { $count } bloques ocupados de tu calendario importado
}
calendar-month-day-label = { $day }, { $count ->
    [one] una tarea
   *[other] { $count } tareas
}. Abrir esta semana
calendar-chip-title = { $time } · { $title }
calendar-more = +{ $count } más
calendar-over-badge = { $hours } de más
calendar-over-sum = { $pace ->
    [yes] { $planned } de tareas a tu ritmo habitual para { $available } libres.
   *[no] { $planned } de tareas para { $available } libres.
}
calendar-over-sum-busy = { $pace ->
    [yes] { $planned } de tareas a tu ritmo habitual para { $available } libres ({ $day } de día menos { $busy } en tu calendario).
   *[no] { $planned } de tareas para { $available } libres ({ $day } de día menos { $busy } en tu calendario).
}
calendar-undated = { $count ->
    [one] Una tarea abierta en Entrada o Más tarde aún no tiene día, así que no aparece aquí.
   *[other] { $count } tareas abiertas en Entrada o Más tarde aún no tienen día, así que no aparecen aquí.
}
calendar-moved-today = «{ $title }» movida a hoy a las { $time }
calendar-moved-today-no-time = «{ $title }» movida a hoy
calendar-moved = «{ $title }» movida al { $day } a las { $time }
calendar-moved-no-time = «{ $title }» movida al { $day }
calendar-replanned = { $count ->
    [one] Una tarea movida a más tarde hoy
   *[other] { $count } tareas movidas a más tarde hoy
}
calendar-replanned-unfit = { $count ->
    [one] Una tarea movida a más tarde hoy, sin tiempo libre para ella
   *[other] { $count } tareas movidas a más tarde hoy, { $unfit } de ellas sin tiempo libre
}

## Groups in the sidebar

nav-new-list = Nueva lista
nav-menu-new-group = Nuevo grupo…
nav-menu-create-group = { $count ->
    [one] Crear grupo
   *[other] Crear grupo con { $count } listas
}
nav-menu-move-to-group = Mover al grupo
nav-menu-remove-from-group = Quitar del grupo
nav-menu-edit-list = Editar lista
nav-menu-rename-group = Cambiar nombre del grupo
nav-menu-ungroup = Desagrupar
nav-menu-label = { $count ->
    [one] Acciones para { $name }
   *[other] Acciones para { $count } listas
}
nav-group-default-name = { $n ->
    [1] Nuevo grupo
   *[other] Nuevo grupo { $n }
}
nav-group-ungrouped = { $name } desagrupado. Sus listas siguen aquí.
nav-group-save-failed = No se pudo guardar el cambio en tus grupos. Inténtalo de nuevo en un momento.
nav-lists-selected = { $count ->
    [one] Una lista seleccionada
   *[other] { $count } listas seleccionadas
}
nav-lists-selection-cleared = Ninguna lista seleccionada
nav-lists-moved-in = { $count ->
    [one] Una lista movida a { $group }
   *[other] { $count } listas movidas a { $group }
}
nav-lists-moved-out = { $count ->
    [one] Una lista sacada de su grupo
   *[other] { $count } listas sacadas de sus grupos
}
nav-drag-count = { $count ->
    [one] Una lista
   *[other] { $count } listas
}

## The welcome window

nav-welcome = Te damos la bienvenida a Orvane
welcome-nav-label = Te damos la bienvenida a Orvane
welcome-start-title = Primeros pasos
welcome-whats-new = Novedades
welcome-see-whats-new = Ver las novedades
welcome-version = Estás usando Orvane { $version }.
welcome-whats-new-in = Novedades de { $version }
welcome-how-to = Cómo se usa
welcome-hero-whats-new = Novedades de
welcome-release-title = Orvane { $version }
welcome-released = Publicado el { $date }
welcome-highlights = Lo más destacado
welcome-on = { $os ->
    [macos] En Mac
    [ios] En iPhone
   *[windows] En Windows
}
welcome-notes-failed = Orvane no pudo abrir estas notas. Cierra esta ventana y vuelve a abrirla.
