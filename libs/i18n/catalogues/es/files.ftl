### Textos que se escriben en archivos: encabezados CSV y títulos de la copia
### Markdown (se releen al importar), avisos de importación y la página del kit de recuperación.

## Encabezados de la exportación CSV

csv-header-list = Lista
csv-header-title = Título
csv-header-description = Descripción
csv-header-status = Estado
csv-header-horizon = Horizonte
csv-header-do-date = Fecha prevista
csv-header-due-date = Fecha límite
csv-header-priority = Prioridad
csv-header-estimated-minutes = Minutos estimados
csv-header-tags = Etiquetas
csv-header-subtasks = Pasos
csv-header-completed-at = Finalizada el

## Copia de seguridad en Markdown

md-backup-title = Copia de seguridad de Orvane - To Do
md-backup-exported-at = Exportada el { $time } UTC
md-backup-today = Hoy ({ $count })
md-backup-upcoming = Próximamente ({ $count })
md-backup-later = Más tarde ({ $count })
md-backup-someday = Algún día ({ $count })
md-backup-inbox-section = Entrada ({ $count })
md-backup-inbox = Entrada
md-backup-unknown-list = Lista { $id }
md-backup-logbook = Diario de logros (completadas y soltadas)
md-backup-logbook-empty = Aún no hay tareas completadas ni soltadas.
md-backup-let-go = Soltada

## Avisos de la vista previa de importación

import-warning-no-tasks = No se encontraron tareas en el contenido importado.
import-warning-skipped =
    { $count ->
        [one] Se omitió { $count } fila sin título o que no se pudo leer.
       *[other] Se omitieron { $count } filas sin título o que no se pudieron leer.
    }
import-warning-kept-in-notes =
    { $count ->
        [one] { $count } tarea tiene datos que Orvane no pudo leer o para los que no tiene sitio, como una fecha o una repetición. Están en sus notas.
       *[other] { $count } tareas tienen datos que Orvane no pudo leer o para los que no tiene sitio, como una fecha o una repetición. Están en las notas de las tareas.
    }
import-warning-columns =
    { $count ->
        [one] Esta columna no se importa: { $columns }
       *[other] Estas columnas no se importan: { $columns }
    }
import-warning-lines =
    { $count ->
        [one] Se omitió { $count } línea que no es un elemento de lista de comprobación.
       *[other] Se omitieron { $count } líneas que no son elementos de lista de comprobación.
    }
import-warning-cut-to-fit =
    { $count ->
        [one] Las notas admiten como máximo 100.000 caracteres, y los títulos y los pasos 10.000: { $count } tarea tenía más y se acortó.
       *[other] Las notas admiten como máximo 100.000 caracteres, y los títulos y los pasos 10.000: { $count } tareas tenían más y se acortaron.
    }
import-warning-list-names-cut =
    { $count ->
        [one] Los nombres de lista admiten como máximo 1.000 caracteres: { $count } lista tenía uno más largo y se acortó.
       *[other] Los nombres de lista admiten como máximo 1.000 caracteres: { $count } listas tenían uno más largo y se acortaron.
    }
import-warning-group-names-cut =
    { $count ->
        [one] Los nombres de grupo admiten como máximo 1.000 caracteres: { $count } grupo tenía uno más largo y se acortó.
       *[other] Los nombres de grupo admiten como máximo 1.000 caracteres: { $count } grupos tenían uno más largo y se acortaron.
    }
import-skip-no-title = Fila { $row }: sin título
import-skip-unreadable = Fila { $row }: no se pudo leer ({ $detail })
import-skip-unknown-kind = Fila { $row }: «{ $kind }» no es una tarea
# $row is where the row began, $line where its quote opened.
import-skip-unclosed-quote = Fila { $row } hasta el final: las comillas abiertas en la línea { $line } nunca se cierran
import-skip-broken-quote = Filas { $row } a { $last }: las comillas abiertas en la línea { $row } se cierran en mitad de una celda, así que se omitieron estas filas

## Página imprimible del kit de recuperación

kit-page-title = Kit de recuperación de Orvane
kit-page-meta = Creado el { $date } · Bóveda { $vault }
kit-page-code-heading = El código de tu kit de recuperación
kit-page-qr-label = Código QR del código de tu kit de recuperación
kit-page-warning-title =
    { $os ->
        [macos] Guárdalo en un lugar seguro, no solo en este Mac.
        [linux] Guárdalo en un lugar seguro, no solo en este ordenador.
       *[other] Guárdalo en un lugar seguro, no solo en este PC.
    }
kit-page-warning-body = Cualquiera que tenga este código y tus archivos de Orvane puede leer tus tareas.
kit-page-when-heading = Cuándo lo necesitarás
kit-page-when-step-1 =
    { $os ->
        [macos] Si este Mac se estropea, se pierde o te cambias a uno nuevo, instala Orvane y trae tu carpeta de Orvane o sus copias de seguridad.
        [linux] Si este ordenador se estropea, se pierde o te cambias a uno nuevo, instala Orvane y trae tu carpeta de Orvane o sus copias de seguridad.
       *[other] Si este PC se estropea, se pierde o te cambias a uno nuevo, instala Orvane y trae tu carpeta de Orvane o sus copias de seguridad.
    }
kit-page-when-step-2 = Cuando Orvane te pida el código de tu kit de recuperación, escribe el código de arriba. Las mayúsculas y los guiones no importan.
kit-page-keep-heading = Cómo guardarlo
kit-page-keep-copies =
    { $os ->
        [macos] Imprime esta página o guarda este archivo en una memoria USB o en iCloud Drive, además de en este Mac.
        [linux] Imprime esta página o guarda este archivo en una memoria USB o en una carpeta en la nube, además de en este ordenador.
       *[other] Imprime esta página o guarda este archivo en una memoria USB o en OneDrive, además de en este PC.
    }
kit-page-keep-replaced = Si creas un kit nuevo en Orvane, este dejará de abrir tus tareas. Las copias de seguridad hechas antes se siguen abriendo con él.
