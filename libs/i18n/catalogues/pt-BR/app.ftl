### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - Tarefas
# Read by screen readers while the start-up screen shows.
app-splash-loading = Carregando Orvane - Tarefas
# Shown under the title until the program has answered.
app-status-starting = Iniciando…
# Shown once the program has answered.
app-status-ready = Pronto.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = Sem conexão com o programa.
# The preview the page shows without the program.
sample-list-personal = Pessoal
sample-list-work = Trabalho
sample-list-home = Casa
sample-task-plan-week = Planejar a semana
sample-task-reply-email = Responder o e-mail do Sam
sample-task-groceries = Fazer compras
sample-task-dentist = Marcar uma consulta no dentista
sample-task-plants = Regar as plantas
sample-task-read = Ler um capítulo de um livro
sample-task-bread = Aprender a fazer pão

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Vitória rápida
# A task for a tired moment.
energy-low-energy = Pouca energia
# A task that needs some focus.
energy-medium-focus = Foco médio
# A task that needs long, deep focus.
energy-deep-flow = Foco profundo
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Muito atrito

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
nav-label = Navegação
# Heading of the Lists section of the pane.
nav-lists = Listas
# Shown inside a list group that holds no list.
nav-group-no-lists = Nenhuma lista
# Heading of the pane's section of the lists other people share with the user.
nav-shared = Compartilhadas comigo
# Spoken after the name of a shared list in the pane.
nav-list-shared = compartilhada
nav-list-edit = Renomear ou personalizar { $name }
# Item at the foot of the pane that opens the feedback form in the browser.
nav-feedback = Enviar feedback
nav-title = Orvane - Tarefas
nav-toggle = Navegação
nav-toggle-title = { $open ->
    [open] Abrir navegação (Ctrl+B)
   *[close] Fechar navegação (Ctrl+B)
}
view-switch-label = Visualização
view-switch-list = Lista
view-switch-week = Semana
view-switch-month = Mês
view-switch-not-yet = As visualizações de semana e mês ainda não estão nesta versão.
# Accessible name of the row of open tabs.
tabs-label = Abas abertas
# A task's tab before the tasks have loaded.
tabs-task = Tarefa
# Tooltip of a tab's close button.
tabs-close-title = Fechar aba
# Spoken name of a tab's close button. $name is the tab's title.
tabs-close-label = Fechar a aba { $name }
# The tab strip's arrows, shown while the tabs do not fit. $side is where the arrow scrolls them on screen.
tabs-scroll-back = { $side ->
    [right] Rolar as abas para a direita
   *[left] Rolar as abas para a esquerda
}
tabs-scroll-forward = { $side ->
    [left] Rolar as abas para a esquerda
   *[right] Rolar as abas para a direita
}

## Horizons

# The horizon of what is planned for today.
horizon-today = Hoje
horizon-today-subtitle = Pronto quando você estiver.
horizon-today-empty-title = Nada planejado para hoje
horizon-today-empty-body = Adicione o que importa ou traga algo do horizonte Em breve.
# The horizon of what has a day ahead.
horizon-upcoming = Em breve
horizon-upcoming-subtitle = O que vem a seguir, para hoje ficar leve.
horizon-upcoming-empty-title = Nada pela frente
horizon-upcoming-empty-body = Tarefas com um dia à frente aparecem aqui.
# The horizon of what can wait.
horizon-later = Mais tarde
horizon-later-subtitle = Agora não, mas sem esquecer.
horizon-later-empty-title = Nada para mais tarde
horizon-later-empty-body = Mova uma tarefa para cá quando ela puder esperar.
# The horizon of ideas and maybes.
horizon-someday = Algum dia
horizon-someday-subtitle = Ideias e talvezes, sem prazo.
horizon-someday-empty-title = Nenhuma ideia guardada ainda
horizon-someday-empty-body = Deixe os talvezes aqui para pararem de incomodar.
# The horizon of what has no place yet.
horizon-inbox = Caixa de entrada
horizon-inbox-subtitle = Tudo o que foi anotado, esperando um lugar.
horizon-inbox-empty-title = Caixa vazia
horizon-inbox-empty-body = Tudo o que você anota sem lugar chega aqui.
horizon-inbox-empty-action = Esvaziar a mente

## Task views

# Heading of tasks carried over from earlier days.
section-from-earlier = De antes
# Heading of today's tasks.
section-today-focus = Foco de hoje
# Heading of the tasks of a view.
section-tasks = Tarefas
# Heading of completed tasks in search results.
section-completed = Concluídas
# Button that unfolds a view's completed tasks.
completed-show = Mostrar tarefas concluídas
# Button that folds a view's completed tasks.
completed-hide = Ocultar tarefas concluídas
empty-all-done-today-title = Tudo feito por hoje
empty-all-done-today-body = O resto do dia é seu.
empty-all-done-title = Tudo feito aqui
empty-all-done-body = Tudo aqui está concluído. Bom trabalho.
# Shown until the first tasks arrive.
tasks-loading = Carregando suas tarefas…
tasks-load-failed-title = Não foi possível carregar suas tarefas — tentando de novo
tasks-load-failed-body = Suas tarefas estão seguras. O Orvane continua tentando em segundo plano.
# Subtitle of a list view.
list-active-count = { $count ->
    [0] Nenhuma tarefa ativa
    [one] { $count } tarefa ativa
   *[other] { $count } tarefas ativas
}
# An empty list. $name is the list's name.
list-empty-title = { $name } está vazia
list-empty-body = Adicione uma tarefa abaixo e ela aparece aqui.
# Button that opens the list dialog.
list-edit = Editar
# Button that makes a new list.
list-new = Nova lista
# Group of Upcoming without a day.
upcoming-no-date = Sem data
upcoming-later-this-week = Mais tarde nesta semana
upcoming-next-week = Próxima semana
# Dated tasks offered for today.
suggested-today-title = Sugestões para hoje
suggested-today-desc = { $count ->
    [one] { $count } tarefa com data ainda não está no seu plano.
   *[other] { $count } tarefas com data ainda não estão no seu plano.
}
suggested-review = Revisar
suggested-hide = Ocultar
suggested-hide-today = Ocultar até amanhã
suggested-add-today = Adicionar a hoje
suggested-move-later = Mover para Mais tarde
suggested-pick-day = Escolher um dia
suggested-let-go = Não vou fazer
suggested-show-more = Mostrar mais { $count }
suggested-show-fewer = Mostrar menos

## Search

# Placeholder of the search box.
search-placeholder = Pesquisar tarefas… (Ctrl+F)
# Accessible name of the search box.
search-label = Pesquisar tarefas
search-clear = Limpar pesquisa
search-clear-title = Limpar pesquisa (Esc)
search-results-title = Resultados da pesquisa
search-results-subtitle = De todos os horizontes e listas.
# $query is what was typed.
search-empty-title = Nenhum resultado para “{ $query }”
search-empty-body = Tente menos palavras ou outra grafia.
search-more = Mostrando as primeiras { $shown } de { $total }. Continue digitando para refinar.
# $horizon is a horizon's name.
search-where-earlier = { $horizon }, de antes

## Today's heading and capacity

home-welcome = Boas-vindas ao Orvane
home-first-launch = Comece tirando da cabeça tudo o que está nela. Digite na barra de adicionar; organizar fica para depois.
home-capture-thoughts = Anotar ideias
home-good-morning = Bom dia
# $name is the user's display name.
home-good-morning-name = Bom dia, { $name }
home-good-afternoon = Boa tarde
home-good-afternoon-name = Boa tarde, { $name }
home-good-evening = Boa noite
home-good-evening-name = Boa noite, { $name }
home-today-count = { $count ->
    [one] { $count } tarefa no plano de hoje. Um passo de cada vez.
   *[other] { $count } tarefas no plano de hoje. Uma de cada vez.
}
home-today-open = Seu dia ainda está livre.
capacity-caption = Capacidade diária
# $planned and $target are durations.
capacity-title = { $planned } de { $target }
# How full today is.
capacity-state = { $level ->
    [overloaded] Sobrecarregado
    [full] Cheio
    [balanced] Equilibrado
   *[spacious] Folgado
}
# $free is a duration.
capacity-free = { $free } livres. Espaço para mais, ou mantenha leve.
# $over is a duration.
capacity-over = { $over } a mais do que cabe hoje. Reduza ao que dá para fazer.
capacity-full = Hoje está cheio. Reduza para continuar viável.
capacity-active = { $count ->
    [0] { $count } tarefas ativas
    [one] Uma tarefa ativa
   *[other] { $count } tarefas ativas
}
capacity-active-busy = { $count ->
    [0] { $count } tarefas ativas, { $busy } na agenda
    [one] Uma tarefa ativa, { $busy } na agenda
   *[other] { $count } tarefas ativas, { $busy } na agenda
}
capacity-percent = { $percent } da capacidade

## Task rows and the task pane

# The title shown for a locked task.
task-locked-title = Tarefa bloqueada
# Name of a task's check box. $title is the task's title.
task-complete-label = Concluir: { $title }
# Name of a step's check box.
task-step-complete-label = Concluir etapa: { $title }
# $energy is the energy level, $minutes the estimate.
task-energy-tag = { $energy } ({ $minutes } min)
task-not-saved-tag = Ainda não salva
task-urgent-tag = Urgente
task-focus-tag = Foco
task-suggested-tag = Sugerida
# The deadline in a task's row and pane. $date is the day.
task-due-tag = Vence { $date }
# The deadline of a task kept on a time zone: $date is the weekday, day and month there, $city the zone's city.
task-due-tag-zone = Vence { $date } · { $city }
task-pin = Fixar no foco
task-unpin = Tirar do foco
task-let-go = Não vou fazer
task-start-focus = Começar foco
task-pane-title = Detalhes da tarefa
task-field-title = Título
task-field-notes = Notas
task-field-horizon = Quando
task-field-list = Lista
task-field-steps = Etapas
task-step-add = Adicionar uma etapa
task-step-delete = Excluir etapa
task-delete = Excluir tarefa

## Toasts

toast-undo = Desfazer
toast-undo-aria = Desfazer: { $message }
toast-undo-title = Desfazer (Ctrl+Z)
toast-dismiss = Dispensar
# $message is the toast's text.
toast-undo-announce = { $message } Pressione Ctrl+Z para desfazer.
# $title is the task's title.
task-completed-toast = “{ $title }” concluída.
task-let-go-toast = “{ $title }” deixada de lado.
task-deleted-toast = “{ $title }” excluída.
task-update-failed = Não foi possível atualizar “{ $title }”. Tente de novo.
task-let-go-failed = Não foi possível deixar “{ $title }” de lado. Ela voltou.
task-undo-failed = Não foi possível desfazer “{ $title }”.
task-not-saved = “{ $title }” ainda não foi salva. O Orvane vai continuar tentando.
task-steps-not-saved = As etapas de “{ $title }” ainda não foram salvas. O Orvane vai continuar tentando.
task-steps-locked-again = Essa tarefa foi bloqueada de novo, então as etapas não mudaram.
task-delete-failed = Uma tarefa que você excluiu não pôde ser excluída, então voltou.
task-lock-failed = Não deu certo. Tente de novo.

## Capture

# Accessible name of the Add bar.
capture-bar-label = Adicionar uma tarefa
capture-bar-placeholder = Adicione uma tarefa, como “{ $example }”
capture-bar-add = Adicionar
capture-not-open = Suas tarefas ainda não estão abertas. Dá para adicionar tarefas quando o Orvane abrir.
capture-app-locked = O Orvane está bloqueado. Desbloqueie para adicionar tarefas.
capture-add-failed = Não foi possível adicionar essa tarefa. Tente de novo.
# $place is where the task went.
capture-saved-to = { $kind ->
    [date] Salva para { $place }
    [relative] Salva para { $place }
    [horizon] Salva na seção { $place }
   *[list] Salva em { $place }
}
capture-saved-many-to = { $kind ->
    [date] { $count } tarefas salvas; { $away } para { $place }
    [relative] { $count } tarefas salvas; { $away } para { $place }
    [horizon] { $count } tarefas salvas; { $away } na seção { $place }
   *[list] { $count } tarefas salvas; { $away } em { $place }
}
capture-saved-many-elsewhere = { $count } tarefas salvas; { $away } em outro lugar
capture-label-spelled = { $typed } → { $fixed }
capture-spelling-fixed-toast = Ortografia corrigida: { $fixes }
capture-spelling-undo-failed = Não foi possível manter as palavras como você digitou. A tarefa corrigida está salva.
capture-placement-show = Mostrar
capture-taken-back = Desfeito.
capture-take-back-failed = Não foi possível desfazer. Continua salvo.
capture-label-today = Hoje
capture-label-tomorrow = Amanhã
# $date is a day and time.
capture-chip-due = Vence { $date }
capture-chip-repeats = Repete
# Repeat rules in words. $interval is how many days, weeks, months or years apart.
capture-repeat-after-days = { $interval ->
    [one] Todo dia após a conclusão
   *[other] A cada { $interval } dias após a conclusão
}
capture-repeat-after-weeks = { $interval ->
    [one] Toda semana após a conclusão
   *[other] A cada { $interval } semanas após a conclusão
}
capture-repeat-daily = { $interval ->
    [one] Todo dia
   *[other] A cada { $interval } dias
}
# $days is one weekday, or several short ones as a list.
capture-repeat-weekly = { $interval ->
    [1] Toda semana: { $days }
   *[other] A cada { $interval } semanas: { $days }
}
capture-repeat-weekdays = { $interval ->
    [1] Todo dia útil
   *[other] A cada { $interval } semanas, em dias úteis
}
capture-repeat-weekend = { $interval ->
    [1] Todo fim de semana
   *[other] A cada { $interval } semanas, no fim de semana
}
# $day is a day of the month (capture-repeat-day-number or capture-repeat-last-day), or several as a list.
capture-repeat-monthly = { $interval ->
    [one] Todo mês, { $day }
   *[other] A cada { $interval } meses, { $day }
}
capture-repeat-monthly-last-day = No último dia de cada mês
# $place is a place in the month (capture-repeat-place), or several as a list; $weekday is a weekday.
capture-repeat-monthly-nth = { $interval ->
    [one] Toda { $place } { $weekday } do mês
   *[other] A cada { $interval } meses, na { $place } { $weekday }
}
# As above, counting every day of the month.
capture-repeat-monthly-nth-day = { $interval ->
    [one] Todo mês, o dia na { $place } posição
   *[other] A cada { $interval } meses, o dia na { $place } posição
}
capture-repeat-monthly-workday = { $interval ->
    [one] Todo mês, o dia útil na { $place } posição
   *[other] A cada { $interval } meses, o dia útil na { $place } posição
}
# $date is a day and month.
capture-repeat-yearly = { $interval ->
    [one] Todo ano em { $date }
   *[other] A cada { $interval } anos em { $date }
}
# A repeat with an end. $rule is the repeat in words, $date its last day.
capture-repeat-until = { $rule } até { $date }
# A place in the month: 1 to 5 from its start, -1 the last.
capture-repeat-place = { $place ->
    [-1] última
   *[other] { NUMBER($place, type: "ordinal") ->
       *[other] { $place }ª
    }
}
# A day of the month.
capture-repeat-day-number = { NUMBER($day, type: "ordinal") ->
   *[other] no dia { $day }
}
capture-repeat-last-day = no último dia
capture-chip-dismiss = Remover
capture-pill-add = + { $label }
capture-chip-date-time = { $date }, { $time }
# $zone is the city of the time zone the text named.
capture-chip-date-time-zone = { $date }, { $time } ({ $zone })
capture-chip-new-list = Nova lista: { $name }
capture-chip-remind-before = Lembrar { $duration } antes
capture-chip-remind-me = Lembrar-me
capture-chip-alarm = Alarme
capture-chip-later = Mais tarde
capture-label-remind-at = Lembrar às { $time }
# $title is the task, $place where it goes.
capture-summary = { $kind ->
    [date] “{ $title }” fica para { $place }
    [relative] “{ $title }” fica para { $place }
    [horizon] “{ $title }” vai para a seção { $place }
   *[list] “{ $title }” vai para { $place }
}
# $accepted of $total tasks with the word $feature got $value in $field.
capture-reason-learned-habit = { $field ->
    [estimate_minutes] Você deu cerca de { $value } a { $accepted } de { $total } tarefas “{ $feature }”
    [list] Você pôs { $accepted } de { $total } tarefas “{ $feature }” na lista { $value }
   *[other] Você deu { $value } a { $accepted } de { $total } tarefas “{ $feature }”
}
capture-reason-word-suggests-weight = Tarefas “{ $word }” costumam ser { $weight }
capture-reason-mentions-list = Menciona sua lista “{ $list }”
capture-reason-list-matched = “@{ $typed }” corresponde à sua lista { $list }
capture-reason-in-list = Você está na sua lista { $list }
capture-reason-in-horizon = Você está em { $horizon }
capture-reason-typical-for-weight = Típico para { $weight }
capture-reason-reminds-at-time = Avisa você no horário que você definiu
capture-reason-spelling-fixed = “{ $typed }” parecia um erro de digitação de “{ $fixed }”
capture-ask-which-date = Que data é “{ $raw }”?
capture-ask-today-or-next-week = Hoje é { $weekday }. Você quis dizer hoje ou semana que vem?
capture-ask-am-pm = Você quis dizer { $time } da manhã ou da noite?
capture-ask-horizon = “{ $word }” é aberto. Qual horizonte combina melhor?
capture-ask-which-do-date = Tem mais de uma data aqui. Qual?
capture-ask-which-deadline = Tem mais de um prazo aqui. Qual?
capture-ask-passed-today = { $time } já passou hoje. Amanhã?
capture-ask-when-remind = Quando deve avisar você?
capture-option-today-on = Hoje ({ $date })
capture-option-next-weekday = { $weekday } que vem ({ $date })
capture-option-tomorrow-on = Amanhã ({ $date })
capture-option-today-past = Hoje (já passou)
capture-option-in-an-hour = Daqui a uma hora
capture-option-this-evening = Hoje à noite, { $time }
capture-option-tomorrow-at = Amanhã, { $time }
capture-voice-cancelled = “{ $clause }” ficou de fora porque você disse “{ $trigger }”
capture-voice-cancel-marker = Desfeito o que veio antes de “{ $trigger }”
capture-voice-replaced-time = O horário em “{ $phrase }” mudou para “{ $with }” porque você disse “{ $trigger }”
capture-voice-set-time = O horário ficou { $time } porque você disse “{ $trigger }”
capture-voice-replaced = “{ $from }” mudou para “{ $to }” porque você disse “{ $trigger }”
capture-voice-applied = “{ $text }” foi usado porque você disse “{ $trigger }”
# Sample captures for the Add bar's placeholder; each is one the capture parser reads.
capture-example-1 = Ligar para Sam amanhã às 9 #casa
capture-example-2 = Pagar o aluguel até sexta
capture-example-3 = Regar as plantas toda segunda
capture-example-4 = Escrever o relatório 45 minutos
capture-example-5 = Marcar o cabeleireiro semana que vem
capture-example-6 = Aprender violão algum dia
capture-example-7 = Levar o lixo para fora toda terça às 19h
capture-example-8 = Mandar a fatura até o dia 30
capture-example-9 = Comprar leite #mercado
capture-example-10 = Limpar a cozinha todo sábado
capture-example-11 = Planejar a viagem 2 horas
capture-example-12 = Renovar o passaporte em 2 semanas
capture-example-13 = Ligar para o dentista na segunda às 10:30

## The list dialog

list-dialog-create-title = Nova lista
list-dialog-edit-title = Editar lista
list-dialog-name = Nome
list-dialog-colour = Cor
list-dialog-name-taken = Já existe uma lista com esse nome.
list-dialog-delete = Excluir lista
list-group-dialog-title = Novo grupo
list-group-dialog-name = Nome do grupo
list-group-new = Novo grupo
# $name is the list's name.
list-create-failed = Não foi possível criar a lista “{ $name }”. Tente daqui a pouco.
list-save-failed = Não foi possível salvar as alterações em “{ $name }”. Ela pode ter sido excluída.
# $inbox is the Inbox's name.
list-delete-failed = Não foi possível excluir “{ $name }”, então ela voltou. As tarefas estão em { $inbox }.
list-inbox-not-deletable = { $name } não pode ser excluída. Ela guarda toda tarefa sem outra lista.
common-save = Salvar
common-create = Criar
common-cancel = Cancelar
common-try-again = Tentar de novo

## Opening the tasks

vault-opening = Abrindo seus dados…
vault-title-failed = O Orvane não conseguiu abrir suas tarefas
vault-title-cant-open = Suas tarefas não podem ser abertas agora
vault-check-failed = O Orvane não conseguiu verificar se suas tarefas estão abertas. Feche o Orvane e abra de novo.
vault-restore = Restaurar
vault-start-empty = Começar com uma lista vazia
vault-leftover = Recuperar a cópia mais antiga
vault-start-fresh = Recomeçar e manter os backups
vault-progress-title = { $kind ->
    [protecting] Protegendo suas tarefas
    [updating] Atualizando suas tarefas
   *[restoring] Restaurando suas tarefas
}
vault-progress-why = { $kind ->
    [protecting] O Orvane está criptografando suas tarefas neste computador. Isso acontece só uma vez.
    [updating] O Orvane salvou um backup e está atualizando suas tarefas para esta versão.
   *[restoring] O Orvane está trazendo suas tarefas de volta de um backup.
}
vault-progress-part = { $label } (parte { $part } de { $parts })
vault-progress-safe = Suas tarefas continuam seguras enquanto isso.
vault-minimize = Minimizar
vault-title = { $cause ->
    [device_key_missing] Digite o código do seu kit de recuperação
    [device_unavailable] A chave das suas tarefas não respondeu
    [denied] Esta conta não pode abrir suas tarefas
    [vault_damaged] O arquivo de chave do Orvane está danificado
    [vault_missing] O arquivo de chave do Orvane sumiu
    [vault_missing_backup_copy_found] O arquivo de chave do Orvane sumiu
    [vault_unreadable] O Orvane não consegue ler seu arquivo de chave
    [wrong_key] O arquivo de chave do Orvane não corresponde às suas tarefas
    [vault_from_newer_version] Uma versão mais nova do Orvane salvou estas tarefas
    [database_missing] Sua lista de tarefas sumiu
    [database_from_newer_version] Uma versão mais nova do Orvane salvou estas tarefas
    [only_backups_found] Só foram encontrados backups das suas tarefas
    [backups_without_key_file] O arquivo de chave dos seus backups sumiu
    [database_damaged] Sua lista de tarefas está danificada
    [disk_full] O disco está cheio
    [file_locked] Outro programa está usando os arquivos do Orvane
    [no_device_protector] Não há um lugar seguro para a chave do Orvane
    [conflict] Foram encontradas duas cópias das suas tarefas
    [io] O Orvane não conseguiu ler nem gravar seus arquivos
    [database] O Orvane não conseguiu abrir seu banco de dados
    [platform_not_supported] Este sistema ainda não é compatível
   *[other] Suas tarefas não podem ser abertas agora
}
vault-copy-where = { $kind ->
    [backups] Seus backups voltam a abrir com uma cópia do arquivo de chave vault.json. Procure uma:
   *[key] Talvez ainda exista uma cópia do arquivo de chave vault.json. Procure uma:
}
vault-copy-cloud-synced = na pasta da nuvem com que estes dados sincronizam: o histórico de versões ou a lixeira dela pode ter um vault.json mais antigo
vault-copy-cloud = num armazenamento na nuvem para onde você copiou a pasta do Orvane
vault-copy-usb = num pendrive ou disco externo
vault-copy-backup-app = nas cópias da pasta do Orvane feitas pelo seu aplicativo de backup
vault-copy-bin = { $os ->
    [macos] na lixeira do Mac
    [linux] na lixeira
   *[other] na lixeira do Windows
}
vault-copy-put-back = Coloque a cópia em { $folder } e escolha “Tentar de novo”.
vault-start-fresh-help = Sem cópia? Recomece: o Orvane cria uma lista de tarefas nova e vazia e guarda os backups antigos à parte, caso o arquivo de chave apareça depois.
vault-denied-help = Entre como o usuário que configurou o Orvane neste computador, ou digite aqui o código do seu kit de recuperação.
vault-newer-help = Instale a versão mais recente do Orvane e abra de novo. Nada foi alterado, então suas tarefas abrem lá como estavam.
vault-unavailable-help = { $code ->
    [yes] Costuma ser passageiro: escolha “Tentar de novo” daqui a pouco. Se continuar, o código do seu kit de recuperação também abre suas tarefas.
   *[no] Costuma ser passageiro: escolha “Tentar de novo” daqui a pouco.
}
vault-conflict-help = Deixe a cópia que você quer em { $folder }, tire a outra dessa pasta e escolha “Tentar de novo”.
vault-code-backups-help = Seu código está no kit de recuperação que você imprimiu ou salvou ao configurar o Orvane. Sem ele, estas tarefas e seus backups não podem ser abertos.
vault-start-fresh-no-kit-help = Sem kit de recuperação? Recomece: o Orvane cria uma lista de tarefas nova e vazia e guarda os backups antigos à parte.
vault-icloud-backup-found = O Orvane encontrou um backup das suas tarefas no iCloud Drive e o trouxe para este Mac.
vault-icloud-still-downloading = Alguns dos seus backups no iCloud Drive ainda estão baixando. Eles aparecem quando estiverem neste Mac.
vault-code-help = 28 letras e números em 7 grupos. Hífens e espaços não importam; O vale 0, I e L valem 1.
vault-code-count = { $count } de { $total }
vault-restore-title = Restaurar um backup
vault-restore-help = { $missing ->
    [yes] Um backup traz suas tarefas de volta como estavam quando ele foi feito. As mudanças feitas depois faltam.
   *[no] O Orvane põe um backup no lugar da lista de tarefas danificada e guarda o arquivo danificado à parte. As mudanças feitas depois do backup faltam.
}
vault-backups-newest-hint = O Orvane tenta os backups do mais novo ao mais antigo e abre o primeiro que passa na verificação.
vault-backup-unknown-date = Data desconhecida
vault-backup-kind = { $kind ->
    [pre_migration] Antes de uma atualização
    [earlier] Cópia anterior
   *[daily] Backup diário
}
vault-restore-code = Código do kit de recuperação para este backup
vault-restoring = Restaurando…
vault-backups-looking = Procurando backups…
vault-backups-error = O Orvane não conseguiu listar os backups: { $error } Você ainda pode restaurar o mais recente que funcione.
vault-backups-failed = O Orvane não conseguiu listar os backups. Você ainda pode restaurar o mais recente que funcione.
vault-leftover-dated = Recuperar a cópia de { $date }
vault-leftover-busy = Recuperando a cópia…
vault-starting-fresh = Recomeçando…
vault-trying = Tentando de novo…
sentence-end = { $text }.
passcode-enter-kit-code = Digite os 28 caracteres do código do seu kit de recuperação.

## The quick-add window

quick-add-label = Nova tarefa
quick-add-placeholder = Digite uma tarefa, como “{ $example }”
quick-add-add = Adicionar
quick-add-hint = Tente datas, horários, @Lista, #etiqueta ou ~30m
quick-add-key-enter-does = Adicionar
quick-add-key-shift-enter-does = Adicionar outra
quick-add-key-esc-does = Fechar
quick-add-not-open = Suas tarefas ainda não estão abertas, então nada foi salvo. Seu texto foi mantido: tente de novo quando o Orvane abrir.
quick-add-app-locked = O Orvane está bloqueado, então nada foi salvo. Seu texto foi mantido.
quick-add-save-failed = Não foi possível salvar essa tarefa. Seu texto foi mantido: tente de novo.
quick-add-saved-locked = Salva. Ela estará no Orvane quando você desbloquear.
# $title is the task, $place where it went.
quick-add-saved-to = { $kind ->
    [date] “{ $title }” salva para { $place }
    [relative] “{ $title }” salva para { $place }
    [horizon] “{ $title }” salva na seção { $place }
   *[list] “{ $title }” salva em { $place }
}
quick-add-added = Adicionada.
# A repeating task moved on to its next time. $date is that day.
task-repeat-next = Feito. A próxima é { $date }.
# A repeating task without a day moved on.
task-repeat-next-cycle = Feito. Ela volta na próxima vez.

## Today's notices

# Title of the notice after some days away.
home-away-title = Que bom ver você de novo
# $days is how long the user was away (0: unknown), $count the tasks carried over.
home-away-carried = Você ficou fora { $days ->
    [0] alguns dias
    [one] { $days } dia
   *[other] { $days } dias
}. { $count ->
    [one] { $count } tarefa ainda está em Hoje.
   *[other] { $count } tarefas ainda estão em Hoje.
}
# $days is how long the user was away (0: unknown).
home-away-nothing-carried = Você ficou fora { $days ->
    [0] alguns dias
    [one] { $days } dia
   *[other] { $days } dias
}. Nada ficou esperando.
home-away-move-later = Mover para Mais tarde
home-away-keep-today = Manter em Hoje
home-notice-got-it = Entendi
home-missed-title = Enquanto você estava fora
# $titles lists the tasks' titles.
home-missed-reminders = { $count ->
    [0] Você perdeu { $count } lembretes: { $titles }.
    [one] Você perdeu um lembrete: { $titles }.
   *[other] Você perdeu { $count } lembretes: { $titles }.
}
# $more is how many more were missed.
home-missed-reminders-more = Você perdeu lembretes de { $titles } e mais { $more }.
home-moved-on-title = Repetições que seguiram para a próxima
home-moved-on = { $title }: perdida em { $date }, próxima em { $next }
task-moved-on = Perdida em { $date }, próxima em { $next }
home-carried-title = { $count ->
    [one] { $count } tarefa trazida de antes
   *[other] { $count } tarefas trazidas de antes
}
fresh-start-moved = { $count ->
    [one] { $count } tarefa movida para Mais tarde.
   *[other] { $count } tarefas movidas para Mais tarde.
}
fresh-start-nothing-moved = Nada foi movido: um prazo nos próximos dois dias mantém a tarefa em Hoje.
fresh-start-failed = Não foi possível mover essas tarefas. Elas voltaram para Hoje.
fresh-start-undo-failed = Não foi possível devolver essas tarefas.

## The task pane and the list dialog

task-pane-open-tab = Abrir em uma nova aba
task-pane-close = Fechar os detalhes da tarefa
task-pane-pin = Fixar no foco
task-pane-unpin = Tirar do foco
task-pane-loading = Carregando a tarefa…
task-lock = Bloquear esta tarefa
task-unlock-passcode = Desbloquear esta tarefa com seu código
task-unlock-hello =
    { $auth ->
        [touch_id] Desbloquear esta tarefa com Touch ID
        [mac_password] Desbloquear esta tarefa com a senha do Mac
       *[windows_hello] Desbloquear esta tarefa com o Windows Hello
    }
task-locked-heading = Esta tarefa está bloqueada
task-locked-body-passcode = O texto fica oculto até você digitar seu código.
task-locked-body-hello =
    { $auth ->
        [touch_id] O texto fica oculto até o Touch ID confirmar que é você.
        [mac_password] O texto fica oculto até você digitar a senha do Mac.
       *[windows_hello] O texto fica oculto até o Windows Hello confirmar que é você.
    }
task-reveal-passcode = Desbloquear com seu código
task-reveal-hello =
    { $auth ->
        [touch_id] Desbloquear com Touch ID
        [mac_password] Desbloquear com a senha do Mac
       *[windows_hello] Desbloquear com o Windows Hello
    }
task-reveal-waiting =
    { $auth ->
        [touch_id] Aguardando o Touch ID…
        [mac_password] Aguardando a senha do Mac…
       *[windows_hello] Aguardando o Windows Hello…
    }
task-reveal-dialog-title = Mostrar esta tarefa bloqueada
task-reveal-dialog-submit = Mostrar tarefa
task-unlock-dialog-title = Desbloquear esta tarefa de vez
task-unlock-dialog-text = O texto vai aparecer sem pedir seu código de novo.
task-unlock-dialog-submit = Desbloquear tarefa
# $message says what went wrong.
task-lock-stays = { $message } A tarefa continua bloqueada.
task-locked-announce = Tarefa bloqueada.
task-unlocked-announce = Tarefa desbloqueada.
task-revealed-body = O texto aparece enquanto ela estiver aberta aqui e volta a ficar oculto quando você sair dela.
task-unlock-for-good = Desbloquear de vez
task-conceal-failed = Não foi possível ocultar de novo uma tarefa bloqueada agora. O Orvane vai tentar de novo.
task-carried-title = Ficou para trás
task-carried-body = Estava planejada para um dia anterior. Divida em etapas ou deixe esperando em Algum dia.
task-suggest-steps = Sugerir etapas
task-effort = Esforço
task-energy = Energia
task-estimate = Estimativa
# $minutes is a whole number of minutes.
task-estimate-minutes = { $minutes } min
task-steps = Etapas
task-steps-menu = Mais ações das etapas
task-steps-sort-aisle = Ordenar por corredor da loja
task-steps-other = Outros
task-notes = Notas
task-focus-now = Focar agora
task-wont-do = Não vou fazer
task-when = Quando
task-horizon = Horizonte
task-date = Data
task-time = Hora
task-time-clear = Tirar a hora
task-list = Lista
task-list-new = Nova lista...
task-remind = Lembrar
task-remind-when-off = Não
task-remind-when-at-time = Na hora
task-remind-when-10m = 10 minutos antes
task-remind-when-30m = 30 minutos antes
task-remind-when-1h = 1 hora antes
task-remind-when-1d = 1 dia antes
# $time is 9:00 as the user's clock writes it.
task-remind-when-day-at = No dia às { $time }
task-remind-when-day-before-at = No dia anterior às { $time }
# $duration is how long before, like “15 min”.
task-remind-when-before = { $duration } antes
task-remind-when-custom = Horário personalizado…
task-reminder-date = Data do lembrete
task-reminder-time = Hora do lembrete
task-urgent-alarm = Alarme urgente
task-more = Mais
task-repeat = Repetir
task-repeat-none = Não se repete
task-repeat-daily = Todo dia
task-repeat-weekly = Toda semana
task-repeat-monthly = Todo mês
task-repeat-yearly = Todo ano
task-skip-cycle = Pular desta vez
task-skip-cycle-done = Pulada até a próxima vez.
task-skip-cycle-failed = Não foi possível pular desta vez. Tente de novo.
task-time-zone = Manter este horário quando eu viajar
# $city is the time zone's city.
task-time-zone-note = Os horários ficam no horário de { $city }.
task-time-zone-kept = Os horários desta tarefa agora ficam no horário de { $city }.
task-time-zone-cleared = Os horários desta tarefa agora seguem o fuso horário deste computador.
task-time-zone-failed = Não foi possível mudar o fuso horário desta tarefa. Nada mudou.
task-reminder-alarm = Um alarme urgente toca até você parar.
task-reminder-notification = Um lembrete aparece como notificação.
date-box-invalid = Digite uma data como { $example }
time-box-invalid = Digite uma hora como { $example }
date-box-pick = Abrir o calendário
time-box-pick = Escolher uma hora
list-dialog-new-title = Nova lista
list-dialog-name-placeholder = Nome da lista
# $name is the name of the list's owner.
list-dialog-owner-renames = Só { $name } pode renomear esta lista.
list-dialog-show-as = Mostrar como
list-dialog-marker-color = Cor
list-dialog-marker-emoji = Emoji
list-dialog-emoji = Emoji
list-dialog-emoji-hint = Escolha um. Sem emoji, a lista mantém a cor.
list-save-share-role = Só { $name } pode mudar isso nesta lista compartilhada.
list-color-name =
    { $id ->
        [purple] Roxo
        [blue] Azul
        [green] Verde
        [amber] Âmbar
        [rose] Rosa
        [cyan] Ciano
        [violet] Violeta
       *[gray] Cinza
    }
list-emoji-group =
    { $group ->
        [everyday] Dia a dia
        [work] Trabalho e estudo
        [health] Saúde e família
        [food] Comida e natureza
       *[travel] Viagem e lazer
    }
list-emoji-name =
    { $id ->
        [house] Casa
        [shopping-cart] Carrinho de compras
        [basket] Cesta
        [broom] Vassoura
        [key] Chave
        [wrench] Chave inglesa
        [package] Pacote
        [light-bulb] Lâmpada
        [pin] Tachinha
        [calendar] Calendário
        [alarm-clock] Despertador
        [check-mark] Marca de seleção
        [star] Estrela
        [fire] Fogo
        [target] Alvo
        [rocket] Foguete
        [briefcase] Maleta
        [laptop] Notebook
        [memo] Anotação
        [bar-chart] Gráfico de barras
        [telephone] Telefone
        [email] E-mail
        [books] Livros
        [graduation-cap] Capelo
        [microscope] Microscópio
        [money-bag] Saco de dinheiro
        [credit-card] Cartão de crédito
        [receipt] Recibo
        [hospital] Hospital
        [pill] Comprimido
        [runner] Corredor
        [meditation] Meditação
        [flexed-arm] Bíceps
        [brain] Cérebro
        [purple-heart] Coração roxo
        [blue-heart] Coração azul
        [family] Família
        [baby] Bebê
        [dog] Cachorro
        [cat] Gato
        [apple] Maçã
        [carrot] Cenoura
        [cooking] Cozinhar
        [coffee] Café
        [pizza] Pizza
        [seedling] Broto
        [sunflower] Girassol
        [tree] Árvore
        [wave] Onda
        [sun] Sol
        [moon] Lua
        [rainbow] Arco-íris
        [airplane] Avião
        [car] Carro
        [bicycle] Bicicleta
        [luggage] Bagagem
        [globe] Globo
        [tent] Barraca
        [party] Festa
        [gift] Presente
        [music] Música
        [art] Arte
        [camera] Câmera
        [game] Videogame
        [soccer-ball] Bola de futebol
        [open-book] Livro aberto
        [film] Cinema
       *[puzzle-piece] Peça de quebra-cabeça
    }
nav-group-dialog-new-title = Novo grupo
nav-group-dialog-rename-title = Renomear grupo
nav-group-dialog-name = Nome do grupo
nav-group-dialog-name-taken = Já existe um grupo com este nome.

## Settings page, theme and language (settings screen)

nav-settings = Configurações
focus-dnd-settings-failed = Não foi possível abrir as configurações de notificação.
tools-calendar-imported = { $count ->
    [0] { $count } blocos ocupados importados.
    [one] Um bloco ocupado importado.
   *[other] { $count } blocos ocupados importados.
}
tools-calendar-not-loaded = Não foi possível carregar o calendário: { $error }
calendar-clear-title = Limpar o calendário?
calendar-clear-text = { $count ->
    [0] { $count } blocos ocupados importados serão removidos. Não é possível desfazer.
    [one] Um bloco ocupado importado será removido. Não é possível desfazer.
   *[other] { $count } blocos ocupados importados serão removidos. Não é possível desfazer.
}
calendar-clear = Limpar
calendar-clear-clearing = Limpando…
calendar-clear-failed = Não foi possível limpar o calendário: { $error }
calendar-cleared = Calendário limpo.

## Lock screen, passcode dialog, Recovery Kit and erase

app-lock-title = O Orvane está bloqueado
app-lock-paused = O código de acesso está pausado após 10 tentativas erradas. Use o código do seu kit de recuperação (ou o Windows Hello); depois o código de acesso volta a funcionar.
app-lock-hidden-passcode = Suas tarefas estão ocultas. Digite seu código de acesso para vê-las.
app-lock-hello-unavailable = O Windows Hello não está disponível; use o código do seu kit de recuperação.
app-lock-hidden = Suas tarefas ficam ocultas até você desbloquear.
app-lock-checking = Verificando…
app-lock-unlock = Desbloquear
app-lock-unlock-hello = Desbloquear com o Windows Hello
app-lock-use-code = Usar o código do kit de recuperação
app-lock-kit-code = Código do kit de recuperação
app-lock-code-help = Os 28 caracteres impressos no seu kit de recuperação. Espaços e traços não importam.
app-lock-unlock-code = Desbloquear com o código
passcode-name = Código de acesso
passcode-enter = Digite seu código de acesso.
# $seconds is how long until the next try.
passcode-wait = { $seconds ->
    [one] Tentativas erradas demais. Aguarde { $seconds } segundo.
   *[other] Tentativas erradas demais. Aguarde { $seconds } segundos.
}
# The unlock button during the wait. $seconds is how long it still is.
passcode-wait-button = Aguarde { $seconds } s
passcode-wait-over = Você já pode tentar de novo.
passcode-proof = Confirme que é você
passcode-current = Código de acesso atual
passcode-proof-hello = O Windows Hello vai pedir sua confirmação.
passcode-use-current = Usar meu código de acesso
passcode-use-hello = Usar o Windows Hello
passcode-use-code = Usar o código do meu kit de recuperação
passcode-forgot = Esqueceu o código de acesso? Use o código do seu kit de recuperação.
passcode-remove-title = Remover o código de acesso?
passcode-remove-text = O Orvane só será desbloqueado com o Windows Hello ou com o código do seu kit de recuperação.
passcode-remove = Remover código de acesso
passcode-create-title = Criar um código de acesso
passcode-create-intro = Um código de acesso desbloqueia o Orvane neste computador. Ele nunca sai daqui.
passcode-change-title = Alterar o código de acesso
passcode-kind = Tipo
passcode-kind-pin = PIN
passcode-kind-password = Senha
passcode-field = Código de acesso
passcode-new = Novo código de acesso
passcode-rules-pin = Pelo menos 6 dígitos.
passcode-rules-password = Pelo menos 8 caracteres, não só dígitos, com pelo menos 4 caracteres diferentes.
passcode-again = Digite de novo
passcode-show = Mostrar o que digito
passcode-create = Criar código de acesso
passcode-change = Alterar código de acesso
# $rule names the rule the new passcode breaks.
passcode-rule = { $rule ->
    [pin-digits] Um PIN tem só dígitos.
    [pin-short] Um PIN precisa de pelo menos 6 dígitos.
    [digits-only] Uma senha não pode ter só dígitos. Para isso, escolha PIN.
    [short] Uma senha precisa de pelo menos 8 caracteres.
    [repeats] Use pelo menos 4 caracteres diferentes.
   *[long] Use no máximo 128 caracteres.
}
passcode-mismatch = Os dois códigos não coincidem.
passcode-enter-current = Digite seu código de acesso atual.
# $mode is what was done: create, change or remove.
passcode-done = { $mode ->
    [create] Código de acesso criado.
    [change] Código de acesso alterado.
   *[remove] Código de acesso removido.
}
common-ok = OK
common-back = Voltar
common-done = Concluído
# $step is this step's number, $count how many there are.
control-step-of = Etapa { $step } de { $count }
control-toggle-on = Ativado
control-toggle-off = Desativado
control-number-decrease = Diminuir
control-number-increase = Aumentar
control-password-show = Mostrar senha
kit-rotate-title = Renovar as chaves
kit-rotate-intro = O Orvane cria chaves novas e um novo código de recuperação. Depois disso:
kit-rotate-old-kit = seu kit de recuperação antigo deixa de abrir suas tarefas;
kit-rotate-backups = os backups anteriores continuam abrindo com o kit antigo;
kit-rotate-exports = os arquivos exportados ficam como estão.
kit-rotate = Renovar chaves
kit-rotate-failed = Não foi possível renovar as chaves. Nada mudou.
kit-new-title = Criar um novo kit de recuperação
kit-new-intro = Seu kit antigo para de funcionar assim que o novo existir.
kit-new-create = Criar o novo kit
kit-finish-title = Conclua seu kit de recuperação
kit-resume-intro = O Orvane foi bloqueado antes de você guardar o kit. Aqui está um novo código para guardar.
kit-show-code = Mostrar meu código
kit-setup-title = Configure seu kit de recuperação
kit-setup-intro = Seu kit de recuperação é um código que abre suas tarefas se este computador não conseguir, por exemplo depois de um conserto.
kit-setup-minute = Leva um minuto.
kit-begin-failed = Não foi possível criar o código. Tente de novo.
kit-code-title = Seu código de recuperação
kit-code-intro = Guarde-o onde só você possa encontrá-lo.
kit-code-label = Seu código de recuperação:
# $number is the group's number, $chars its characters with spaces between.
kit-code-group = Grupo { $number }: { $chars }.
kit-code-next = Já vi
kit-keep-title = Guarde seu kit
kit-keep-intro = Salve como arquivo, imprima ou os dois.
kit-keep-documents = Guarde o arquivo fora deste computador, por exemplo num pendrive.
kit-save-file = Salvar como arquivo…
kit-saved = Salvo
kit-save-failed = Não foi possível salvar o kit. Tente de novo.
# $name is the file's name.
kit-saved-as = Salvo como { $name }
kit-saved-unnamed = Salvo
kit-print = Imprimir
kit-print-failed = Não foi possível imprimir o kit.
kit-printed = Enviado para a impressora.
kit-next = Avançar
kit-keep-first = Salve ou imprima o kit primeiro.
kit-confirm-title = Confirme seu kit
kit-confirm-intro = Digite o último grupo do seu código, a partir do que você guardou.
kit-confirm-label = Último grupo
kit-confirm-help = Quatro caracteres, como no seu kit.
kit-confirm-empty = Digite o último grupo do seu código.
kit-confirm = Confirmar
kit-done-title = Seu kit está pronto
kit-done-text = Guarde-o bem. Você só precisa dele se nada mais abrir suas tarefas.
kit-sheet-title = Kit de recuperação do Orvane
# $date is when the code was made.
kit-sheet-created = Criado em { $date }
kit-sheet-keep = Mantenha esta página em sigilo.
kit-sheet-anyone = Qualquer pessoa com este código e seus arquivos do Orvane pode ler suas tarefas.
kit-sheet-how = Para usá-lo, abra o Orvane e escolha “Usar o código do kit de recuperação”.
kit-close-without = Fechar sem guardar
kit-close-warning = Seu kit antigo não funciona mais. Sem este, nada abre suas tarefas se este computador não conseguir.
kit-remind-later = Lembrar mais tarde
kit-nudge-title = Configure seu kit de recuperação
kit-nudge-now-title = Guarde seu novo kit de recuperação
kit-nudge-confirm-text = Confirme o kit que você salvou para saber que ele funciona.
kit-nudge-now-text = Seu kit antigo não abre mais suas tarefas. Guarde o novo.
kit-nudge-tasks-text = Você já tem muitas tarefas. Um kit de recuperação as protege se este computador não conseguir abri-las.
kit-nudge-later-text = Leva um minuto e protege suas tarefas se este computador não conseguir abri-las.
kit-nudge-text = Um kit de recuperação abre suas tarefas se este computador não conseguir.
kit-nudge-not-now = Agora não
kit-nudge-confirm = Confirmar meu kit
kit-nudge-set-up = Configurar meu kit
# What a screen reader hears when the nudge appears. $text is its text.
kit-nudge-announce = Kit de recuperação: { $text }
erase-title = Apagar todos os dados?
erase-intro = Tudo o que o Orvane guarda neste computador será removido:
erase-keys = suas tarefas, listas, configurações, backups e chaves;
erase-restarts = o Orvane reinicia como novo;
erase-account-stays = sua conta e as cópias sincronizadas continuam;
# $os is the system the program runs on.
erase-copies-stay = { $os ->
    [windows] as cópias salvas em outro lugar, como exportações em Documentos, continuam.
   *[other] as cópias salvas em outro lugar, como exportações, continuam.
}
# $word is the word to type.
erase-type-word = Digite { $word } para confirmar
erase-type-help = Isso não pode ser desfeito.
erase-confirm = Apagar tudo
erase-erasing = Apagando…
erase-done-title = Todos os dados foram apagados
erase-done-text = O Orvane reinicia agora.
erase-failed = Não foi possível apagar os dados. Nada mudou.
breakdown-title = Sugerir etapas
breakdown-read-as = Lida como { $kind }
breakdown-read-as-learned = Lida como { $kind }, como suas outras tarefas “{ $word }”
breakdown-no-match = Nenhum tipo de tarefa combinou, então estas etapas são gerais.
breakdown-change = Mudar
breakdown-kind = Etapas para
breakdown-kind-likely = Prováveis
breakdown-kind-all = Todos os tipos
breakdown-failed = Não foi possível obter etapas para esta tarefa. Tente de novo.
breakdown-try-again = Tentar de novo
breakdown-granularity = Detalhe
breakdown-granularity-value = { $level } de 5
breakdown-granularity-level = { $level ->
    [1] 1 - Suave (2 a 3 etapas amplas)
    [2] 2 - Leve (3 a 4 marcos claros)
    [4] 4 - Picante (6 a 8 etapas específicas)
    [5] 5 - Muito picante (até 10 microetapas, para quando começar é difícil)
   *[3] 3 - Equilibrado (4 a 6 etapas práticas)
}
breakdown-notes-offer = { $count ->
    [0] Suas notas listam { $count } etapas.
    [one] Suas notas listam uma etapa.
   *[other] Suas notas listam { $count } etapas.
}
breakdown-use-notes = Usar
breakdown-past = Você já dividiu “{ $title }” antes.
breakdown-use-past = Usar essas etapas
breakdown-from-notes = Estas etapas vêm das suas notas.
breakdown-from-past = Estas são as etapas de “{ $title }”.
breakdown-back = Voltar às sugestões
breakdown-first-step = Primeira etapa de 2 min
breakdown-total = Cerca de { $minutes } min no total
breakdown-writing = { $model } está escrevendo as etapas…
breakdown-built-in = As receitas integradas sugerem estas etapas neste computador.
breakdown-open-settings = Abrir configurações
breakdown-add = { $count ->
    [0] Adicionar { $count } etapas
    [one] Adicionar 1 etapa
   *[other] Adicionar { $count } etapas
}
breakdown-replace = Substituir etapas não feitas
ai-locked-task = Tarefas bloqueadas ficam fora dos recursos de IA.
ai-built-in-title = Sugestões integradas
ai-fallback-notice = { $reason ->
    [unusable] A resposta de { $provider } não pôde ser usada, então sugestões integradas a substituem. { $detail }
   *[no-answer] { $provider } não respondeu, então sugestões integradas o substituem. { $detail }
}
ai-written-by = Escrito por { $provider }.
ai-provider-generic = { $kind ->
    [local] seu modelo local
   *[other] seu modelo de IA
}
ai-sent-hint = { $what ->
    [write] O que você escreve aqui é enviado para { $provider } ({ $host }) ao tocar em Organizar.
    [wrote] O que você escreveu foi enviado para { $provider } ({ $host }).
    [today] Os títulos e tempos de hoje são enviados para { $provider } ({ $host }).
   *[title] O título, a lista e as notas da tarefa são enviados para { $provider } ({ $host }).
}
# $kind is what went wrong, $provider the AI service.
ai-failure = { $kind ->
    [key-missing] Não há chave de API salva para { $provider }.
    [key-refused] { $provider } não aceitou a chave de API.
    [busy] { $provider } está ocupado. Tente de novo daqui a pouco.
    [model-missing] { $provider } não tem este modelo. Confira o nome do modelo.
    [server] { $provider } teve um problema do lado dele.
    [timed-out] { $provider } demorou demais para responder.
    [unreachable] O Orvane não conseguiu alcançar { $provider }. Confira sua conexão e o endereço.
    [unusable] Não foi possível ler a resposta de { $provider }.
   *[other] Algo deu errado no caminho até { $provider }.
}
brain-dump-title = Esvaziar a mente
brain-dump-intro = Escreva tudo o que está na sua cabeça, em qualquer ordem. { $sorter } organiza tudo num plano que você confere antes de salvar.
brain-dump-textarea = O que está na sua cabeça?
brain-dump-organize = Organizar
brain-dump-organizing = Organizando…
brain-dump-empty = Escreva pelo menos uma coisa para organizar.
brain-dump-failed = O Orvane não conseguiu organizar isso. Tente de novo.
brain-dump-failed-detail = O Orvane não conseguiu organizar isso: { $error }
brain-dump-plan-title = Plano proposto
brain-dump-today = { $count ->
    [0] { $count } tarefas para hoje, cerca de { $duration }.
    [one] 1 tarefa para hoje, cerca de { $duration }.
   *[other] { $count } tarefas para hoje, cerca de { $duration }.
}
brain-dump-due = vence em { $date }
brain-dump-spelling-fixed = Ortografia corrigida: { $typed } → { $fixed }
brain-dump-spelling-keep = Manter “{ $typed }”
brain-dump-add = { $count ->
    [0] Adicionar { $count } tarefas
    [one] Adicionar 1 tarefa
   *[other] Adicionar { $count } tarefas
}
brain-dump-replan-failed = Não foi possível atualizar o plano. Tente de novo.
ritual-morning = Plano da manhã
ritual-evening = Encerrar o dia
ritual-weekly = Revisão semanal
ritual-next = Próximo
ritual-not-now = Agora não
morning-step-carried = Pendentes
morning-step-today = Hoje
morning-carried = { $count ->
    [0] { $count } tarefas de dias anteriores ainda estão aqui. Mantenha, mova ou deixe de lado.
    [one] Uma tarefa de um dia anterior ainda está aqui. Mantenha, mova ou deixe de lado.
   *[other] { $count } tarefas de dias anteriores ainda estão aqui. Mantenha, mova ou deixe de lado.
}
morning-carried-sorted = Tudo dos dias anteriores está resolvido. Agora, o plano de hoje.
morning-keep = Manter em Hoje
morning-later = Mover para Mais tarde
morning-let-go = Não vou fazer
morning-today-count = { $count ->
    [0] { $count } tarefas no plano de hoje.
    [one] 1 tarefa no plano de hoje.
   *[other] { $count } tarefas no plano de hoje.
}
morning-today-empty = Nada no plano de hoje ainda.
morning-planned-focus = Tempo de foco planejado: { $planned } de { $target }
morning-over-capacity = É mais do que cabe hoje. Mova algo para Mais tarde.
morning-fits = Isso cabe no seu dia.
morning-top-three = Escolha até { $max } para fixar como seu Top 3.
morning-pick = Escolher
morning-picked = Escolhida
morning-pick-label = Escolher “{ $title }” para o Top 3
morning-pinned-in = Fixada, em { $place }
morning-start = Começar meu dia
evening-step-reflect = Refletir
evening-step-rest = Desacelerar
evening-finished = { $count ->
    [0] Você terminou { $count } tarefas hoje.
    [one] Você terminou 1 tarefa hoje.
   *[other] Você terminou { $count } tarefas hoje.
}
evening-nothing-finished = Nada terminado hoje, e tudo bem.
evening-carry-over = { $count ->
    [0] { $count } tarefas passam para amanhã.
    [one] 1 tarefa passa para amanhã.
   *[other] { $count } tarefas passam para amanhã.
}
evening-carries-over = Passa para amanhã
evening-all-done = Todo o plano de hoje está feito.
evening-rest = Descanse. O plano de amanhã espera por você.
evening-done = Pronto por hoje
evening-moved = { $count ->
    [0] { $count } tarefas movidas para amanhã.
    [one] 1 tarefa movida para amanhã.
   *[other] { $count } tarefas movidas para amanhã.
}
evening-not-saved = { $count ->
    [0] { $count } tarefas ainda não foram salvas. O Orvane continua tentando.
    [one] 1 tarefa ainda não foi salva. O Orvane continua tentando.
   *[other] { $count } tarefas ainda não foram salvas. O Orvane continua tentando.
}
evening-moved-some-not-saved = { $moved ->
    [one] { $moved } tarefa movida para amanhã.
   *[other] { $moved } tarefas movidas para amanhã.
} { $count ->
    [one] { $count } tarefa ainda não foi salva.
   *[other] { $count } tarefas ainda não foram salvas.
} O Orvane continua tentando.
review-step-progress = Progresso
review-step-backlog = Pendências
review-step-ahead = Próxima semana
review-finished = { $count ->
    [0] Você terminou { $count } tarefas esta semana.
    [one] Você terminou 1 tarefa esta semana.
   *[other] Você terminou { $count } tarefas esta semana.
}
review-nothing-finished = Nada terminado ainda esta semana.
review-backlog-more = Mais { $count } nas pendências.
review-ahead = { $count ->
    [0] { $count } tarefas estão chegando. Sua capacidade diária é { $hours }.
    [one] 1 tarefa está chegando. Sua capacidade diária é { $hours }.
   *[other] { $count } tarefas estão chegando. Sua capacidade diária é { $hours }.
}
review-finish = Concluir revisão
pin-swap-title = Substituir uma fixada?
pin-swap-body = Três tarefas já estão fixadas. Desafixe uma para fixar “{ $title }”.
pin-swap-unpin = Desafixar
pin-swap-unpin-label = Desafixar “{ $title }”
trim-cancel = Cancelar
tools-label = Ferramentas
tools-capture-thoughts = Esvaziar a mente
tools-backup-import = Backup e importação…
tools-import-calendar = Importar agenda (.ics)…
control-more = Mais
ai-disclosure-title = Usar { $provider } nos recursos de IA?
ai-disclosure-intro = Com { $provider }, estes recursos enviam texto para { $host }:
ai-disclosure-feature = { $feature ->
    [steps] Sugerir etapas
    [capture] Esvaziar a mente
    [trim] Enxugar meu dia
   *[aisles] Ordenar etapas por corredor
}
ai-disclosure-sends = { $feature ->
    [steps] envia o título, a lista e as notas da tarefa.
    [capture] envia o que você escreve.
    [trim] envia os títulos e tempos de hoje.
   *[aisles] envia os títulos das etapas.
}
ai-disclosure-key = Sua chave de API fica criptografada neste computador. Tarefas bloqueadas nunca são enviadas.
ai-disclosure-use = Usar { $provider }
common-and-more = e mais { $count }
# Sharing and joining lists, and who is working on a shared list right now.
share-title = Compartilhamento
share-keep-private = Manter privada
share-private-caption = Esta lista fica só na sua conta. Desative isto para compartilhá-la.
share-only-you = Só você pode ver esta lista.
share-share = Compartilhar…
share-manage = Gerenciar…
share-summary-owner = { $count ->
    [one] Compartilhada com { $count } pessoa
   *[other] Compartilhada com { $count } pessoas
}
share-by-collaborator = Compartilhada por { $name }. Você pode editar.
share-by-viewer = Compartilhada por { $name }. Você pode ver.
share-changed-by = Última alteração por { $name }
share-someone = Alguém
share-done-by = Concluída por { $name }
share-you = (você)
share-role = Podem
share-role-collaborator = Editar
share-role-viewer = Ver
share-role-owner = Proprietário
share-verify = Verificar código de segurança
share-verify-code = Compare este código com { $name }:
share-remove = Remover
share-invite-open = { $kind ->
    [email] Convite por e-mail
   *[link] Link de convite
}, vale até { $day }
share-withdraw = Retirar
share-invite-more = Convidar alguém
share-stop = Parar de compartilhar
share-leave-list = Sair da lista
share-stop-confirm = Parar de compartilhar { $name }? Os outros perdem a lista; você a mantém.
share-leave-confirm = Sair de { $name }? Ela some dos seus computadores.
share-loading = Carregando pessoas…
share-sheet-title = Compartilhar { $name }
share-email-input = E-mail
share-email-placeholder = nome@example.com
share-more = Mais opções
share-days = O convite vale por
share-days-option = { $count ->
    [one] { $count } dia
   *[other] { $count } dias
}
share-until = O acesso termina em
share-until-unreadable = Não dá para ler essa data. Escolha um dia ou deixe em branco.
share-send = Enviar convite
share-copy-link = Copiar link de convite
share-email-sent = Convite enviado.
share-email-not-sent = Não foi possível enviar o e-mail. Copie o link.
share-link-copied = { $days ->
    [one] Link copiado. Vale uma vez, por { $days } dia.
   *[other] Link copiado. Vale uma vez, por { $days } dias.
}
share-link-not-copied = Não foi possível copiar o link. Selecione-o abaixo e copie.
share-stopped = Compartilhamento encerrado.
share-left = Você saiu da lista.
share-only-you-group = Só você pode ver este grupo.
share-group-scope = { $count ->
    [0] As pessoas com quem você compartilha este grupo recebem todas as listas dele.
    [one] Uma lista deste grupo fica fora do compartilhamento.
   *[other] { $count } listas deste grupo ficam fora do compartilhamento.
}
share-list-in-group-scope = Esta lista está em { $group }. Aqui você compartilha só esta lista.
share-leave-group = Sair do grupo
share-left-group = Você saiu do grupo.
share-stop-confirm-in-group = Ela continua em { $group }, como privada.
share-not-yet = Ainda não compartilhadas
share-not-yet-share-list = Compartilhar { $name } com o grupo
share-not-yet-started = { $name } está sendo compartilhada com o grupo.
share-task-private = Tornar privada
share-task-unprivate = Compartilhar com a lista
share-task-private-announce = Agora só você pode ver esta tarefa.
share-private-note = Você pode tornar uma tarefa privada: os outros desta lista não vão vê-la.
share-copy-to-mine = Copiar para minhas listas
share-copied-to-mine = Copiada para sua Caixa de entrada.
share-notice-joined = { $person } entrou em { $name }.
share-notice-ended = { $name } não é mais compartilhada com você.
share-notice-read-only = Agora você só pode ver { $name }: suas alterações que ainda não tinham sido enviadas não foram compartilhadas.
share-notice-read-only-undone = { $count ->
    [0] Agora você só pode ver { $name }: { $count } alterações suas ainda não tinham sido enviadas, então não foram compartilhadas e foram desfeitas aqui ({ $items }).
    [one] Agora você só pode ver { $name }: { $count } alteração sua ainda não tinha sido enviada, então não foi compartilhada e foi desfeita aqui ({ $items }).
   *[other] Agora você só pode ver { $name }: { $count } alterações suas ainda não tinham sido enviadas, então não foram compartilhadas e foram desfeitas aqui ({ $items }).
}
share-dismiss = Dispensar
share-error-failed = Não deu certo. Tente de novo.
# Sharing asked for, or refused, on a computer where nobody is signed in.
share-error-signed-out = Para compartilhar, você precisa de uma conta. Entre ou crie uma em Configurações › Conta.
# The same in a version of the program that has no accounts.
share-error-no-accounts = Para compartilhar, você precisa de uma conta, e contas não estão configuradas nesta versão do Orvane.
share-error-not-owner = Só o proprietário pode fazer isso.
share-error-private = Esta lista é privada.
share-error-not-found = Esse compartilhamento não existe mais.
share-error-bad-input = Algo no convite não está certo.
share-error-bad-email = Digite um endereço de e-mail completo.
share-error-limit = Convites demais por agora. Tente mais tarde.
share-error-busy = O servidor de sincronização está ocupado com sua conta no momento. Tente de novo em um minuto.
share-error-offline = Não foi possível acessar o servidor de sincronização no momento. Verifique sua conexão ou tente de novo em alguns minutos.
share-error-gone = Este convite não vale mais.
share-error-used = Este convite já foi usado.
share-error-joined = Você já está nesta lista.
share-error-expired = Este convite expirou.
share-error-own-invite = Este é o seu próprio convite.
share-error-proof = Não foi possível verificar este convite.
share-error-link-incomplete = Este link está incompleto. Copie o link inteiro.
share-error-other-email = Este convite foi enviado a outro e-mail.
share-error-full = Esta lista já tem 10 pessoas.
share-error-key-pending = A lista ainda está chegando. Tente daqui a pouco.
share-error-owner-cant-leave = O proprietário não pode sair. Pare de compartilhar.
share-viewer-read-only = Você pode ver esta lista. Só quem pode editar adiciona tarefas.
join-title = Entrar em uma lista
join-have-invite = Tenho um convite
join-have-invite-text = Alguém compartilhou uma lista com você? Cole o link do convite.
join-paste-label = Link do convite
join-continue = Continuar
join-not-a-link = Isso não é um link de convite.
join-invited-by = { $name } convidou você para uma lista.
join-role-collaborator = Você poderá adicionar e editar tarefas.
join-role-viewer = Você poderá ver as tarefas.
join-private-note = Suas outras listas continuam privadas.
join-join = Entrar
join-joining = Entrando…
join-not-now = Agora não
join-forget = Esquecer este convite
join-forgotten = Convite esquecido. Ele não vai abrir de novo.
join-joined = Você entrou na lista de { $name }.
join-sign-in-first = Entre na conta para participar. O convite fica guardado até lá.
join-needs-link = Primeiro vincule este computador à sua conta.
join-link-this = Vincular este computador
join-other-email = Este convite é para outro endereço. Você entrou como { $email }.
join-expired = Este convite expirou. Peça outro a { $name }.
join-card = { $name } convidou você para uma lista.
join-decline = Recusar
join-declined = Convite recusado.
join-getting-list = Recebendo a lista de { $name }…
join-getting-list-late = É preciso que um computador de { $name } esteja ligado.
live-adding = { $name } está adicionando uma tarefa
live-editing = { $name } está editando uma tarefa
live-several = { $count ->
    [one] { $first } e mais { $count } pessoa estão trabalhando nesta lista
   *[other] { $first } e mais { $count } pessoas estão trabalhando nesta lista
}
live-activity-label = Mostrar quando outros estão trabalhando numa lista compartilhada
common-close = Fechar
import-title = Importação e backup
import-tab = Importar
export-tab = Exportar
import-provider = { $provider ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Lembretes da Apple
    [markdown] Markdown
    [csv] CSV
   *[auto] Arquivo detectado
}
import-source-label = Origem
import-source = { $source ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Lembretes da Apple
    [markdown] Markdown
    [csv] CSV
    [orvane] Backup do Orvane (JSON)
    [calendar] Horários ocupados do calendário (.ics)
   *[auto] Detectar pelo arquivo
}
import-last = { $count ->
    [0] Sua última importação adicionou { $count } tarefas. Você pode desfazê-la até { $until }.
    [one] Sua última importação adicionou 1 tarefa. Você pode desfazê-la até { $until }.
   *[other] Sua última importação adicionou { $count } tarefas. Você pode desfazê-la até { $until }.
}
import-undo = Desfazer importação
import-calendar-loaded = { $count ->
    [0] { $count } blocos ocupados carregados.
    [one] 1 bloco ocupado carregado.
   *[other] { $count } blocos ocupados carregados.
}
import-nothing-imported = Nada foi importado.
import-imported = { $count ->
    [0] { $count } tarefas importadas.
    [one] 1 tarefa importada.
   *[other] { $count } tarefas importadas.
}
import-preview-calendar-label = Horários ocupados do calendário
import-preview-events = { $count ->
    [0] { $count } eventos
    [one] 1 evento
   *[other] { $count } eventos
}
import-preview-calendar-note = Horários ocupados deixam seu plano diário realista. Nenhuma tarefa é criada a partir deles.
import-preview-file-label = De { $provider }
import-preview-tasks = { $count ->
    [0] { $count } tarefas
    [one] 1 tarefa
   *[other] { $count } tarefas
}
import-preview-count = { $kind ->
    [active] { $count } ativas
    [completed] { $count } concluídas
   *[let-go] { $count } não vou fazer
}
import-preview-lists = { $others ->
    [0] Listas: { $names }
   *[other] Listas: { $names } e mais { $others }
}
import-preview-overdue = { $fresh ->
    [yes] { $count ->
        [one] { $count } tarefa atrasada vai para Mais tarde.
       *[other] { $count } tarefas atrasadas vão para Mais tarde.
    }
   *[no] { $count ->
        [one] { $count } tarefa está atrasada e mantém sua data.
       *[other] { $count } tarefas estão atrasadas e mantêm suas datas.
    }
}
import-preview-collapsed = { $count ->
    [one] { $count } série de cópias repetidas vira uma tarefa recorrente.
   *[other] { $count } séries de cópias repetidas viram uma tarefa recorrente cada.
}
import-preview-skipped = { $count ->
    [0] { $count } linhas são ignoradas:
    [one] 1 linha é ignorada:
   *[other] { $count } linhas são ignoradas:
}
import-orvane-question = Restaurar um arquivo de exportação do Orvane?
import-orvane-open = Abrir arquivo .orvane…
import-orvane-opening = Abrindo…
import-orvane-export = Exportação do Orvane
import-orvane-needs-passphrase = precisa da frase secreta.
import-orvane-opened = { $way ->
    [passphrase] aberto com a frase secreta.
   *[kit] aberto com seu kit de recuperação.
}
import-orvane-opened-saved = Salvo em { $date }.
import-orvane-another = Escolher outro arquivo
import-orvane-passphrase-help = A frase secreta usada ao salvar. Nada fica guardado depois de abrir.
import-orvane-use-open = As exportações do Orvane abrem com “Abrir arquivo .orvane…”, que as descriptografa com segurança.
import-browse = Procurar…
import-kept-aside = { $name } ({ $size }) está pronto para importar.
import-clear = Limpar
import-raw-label = Ou cole o que outro app exportou
import-dates = Datas
import-dates-fresh-start = Recomeço: tarefas anteriores vão para Mais tarde
import-dates-as-is = Manter todas as datas como estão
import-load-busy-blocks = { $count ->
    [0] Carregar { $count } blocos ocupados
    [one] Carregar 1 bloco ocupado
   *[other] Carregar { $count } blocos ocupados
}
import-tasks = { $count ->
    [0] Importar { $count } tarefas
    [one] Importar 1 tarefa
   *[other] Importar { $count } tarefas
}
import-preview = Prévia
import-reading = Lendo...
import-open-file = Abrir arquivo
import-file-empty = O arquivo está vazio.
import-nothing-chosen = Escolha um arquivo ou cole o que outro app exportou.
import-no-tasks-title = Nenhuma tarefa encontrada
import-no-tasks = O Orvane não encontrou tarefas aqui. Confira a origem e tente de novo.
import-read-failed = Não foi possível ler: { $error }
import-failed = A importação não terminou: { $error }
import-undone = Importação desfeita
import-undone-removed = { $count ->
    [0] { $count } tarefas foram removidas.
    [one] 1 tarefa foi removida.
   *[other] { $count } tarefas foram removidas.
}
import-undone-kept = { $removed ->
    [one] { $removed } tarefa removida
   *[other] { $removed } tarefas removidas
}; { $kept ->
    [one] { $kept } que você mudou depois foi mantida.
   *[other] { $kept } que você mudou depois foram mantidas.
}
import-undo-failed = Não foi possível desfazer a importação: { $error }
import-open-failed = Não foi possível abrir o arquivo: { $error }
# $kind is what the file holds instead of tasks.
import-not-tasks = { $kind ->
    [contacts] Este é um arquivo de contatos (um vCard), não de tarefas. Nada foi importado.
   *[ics] Este arquivo termina em .ics, mas não tem agenda nem lembretes. Nada foi importado.
}
export-intro = Salve tudo num arquivo, para guardar ou levar a outro computador.
export-kind = Que tipo de arquivo?
export-kind-encrypted = Criptografado (recomendado)
export-kind-encrypted-caption = Um arquivo .orvane que só você abre.
export-kind-plain = Sem criptografia
export-kind-plain-caption = Um arquivo CSV, Markdown ou JSON que qualquer app lê.
export-opens = Como ele abre?
export-opens-kit = Abre com seu kit de recuperação
export-opens-kit-caption = O código do seu kit de recuperação o abre em qualquer computador.
export-opens-passphrase = Abre com uma frase secreta
export-format = Formato
export-format-caption = CSV serve para planilhas, Markdown se lê como texto, JSON guarda tudo.
export-not-encrypted = Quem pegar este arquivo pode ler todas as tarefas dele.
export-passphrase = Frase secreta
export-passphrase-again = Repita a frase secreta
export-passphrase-guidance = Use pelo menos { $min } caracteres, como algumas palavras sem relação.
export-passphrase-problem = { $problem ->
    [empty] Digite uma frase secreta.
    [short] { $chars ->
        [one] Essa frase secreta tem { $chars } caractere.
       *[other] Essa frase secreta tem { $chars } caracteres.
    }
    [long] Essa frase secreta é longa demais.
   *[repeats] Essa frase secreta repete poucos caracteres.
}
export-passphrase-mismatch = As duas frases secretas não são iguais.
export-saved = “{ $file }” salvo.
export-saving = Salvando…
export-save-encrypted = Salvar arquivo criptografado…
export-continue = Continuar…
export-confirm-title = Salvar um arquivo sem criptografia?
export-confirm-warning = Quem abrir pode ler suas tarefas, notas e listas. Guarde-o num lugar privado.
export-confirm-save = Salvar arquivo { $format } sem criptografia…
export-go-back = Voltar
export-locked-title = Incluir tarefas bloqueadas?
export-locked-text = Esta exportação tem tarefas bloqueadas completas. Digite seu código para continuar.
export-locked-not-saved = Nada foi salvo: a exportação tem tarefas bloqueadas.
export-desktop-only = As exportações são feitas pelo app de desktop.
capacity-trim = Enxugar meu dia
trim-loading = Procurando o que pode esperar…
trim-unavailable = Enxugar meu dia não está disponível agora. Tente daqui a pouco.
trim-before-after = De { $before } para { $after }.
trim-limit = Seu limite é { $limit }.
trim-protected = Fica em Hoje: fixada ou vence logo
trim-action = { $action ->
    [keep] Manter
    [break] Começar pequeno
    [tomorrow] Amanhã
   *[later] Mais tarde
}
trim-apply = Aplicar
trim-applying = Aplicando…
trim-no-proposal = Nada para enxugar: seu dia cabe.
trim-kickoff-step = Passe 15 minutos começando
trim-applied = { $count ->
    [0] { $count } tarefas tiradas de Hoje.
    [one] 1 tarefa tirada de Hoje.
   *[other] { $count } tarefas tiradas de Hoje.
}
trim-partly-saved = { $count ->
    [0] Enxugado, mas { $count } mudanças não foram salvas e foram desfeitas.
    [one] Enxugado, mas 1 mudança não foi salva e foi desfeita.
   *[other] Enxugado, mas { $count } mudanças não foram salvas e foram desfeitas.
}
trim-not-saved = { $count ->
    [one] A mudança não foi salva, então Hoje fica como estava.
   *[other] { $count } mudanças não foram salvas, então Hoje fica como estava.
}
task-steps-sorting = Ordenando as etapas por corredor…
task-steps-sorted = Etapas ordenadas por corredor.
task-steps-sorted-fallback = Etapas ordenadas pelos corredores integrados, porque { $provider } não respondeu.
task-steps-sort-failed = Não foi possível ordenar as etapas. Tente de novo.
task-steps-aisles-not-saved = Os corredores não foram lembrados neste computador.
focus-start = Foco
focus-status-held = Lembretes em pausa
focus-status-not-held = Lembretes ainda podem chegar
focus-status-windows-focus = Não perturbe está ativado
focus-dnd-unsupported = Este desktop não oferece Não perturbe
focus-exit = Sair do foco
focus-focusing-on = Focando em
focus-mark-done = Marcar como feita
focus-break-it-down = Dividir
focus-on-break = Em pausa
focus-breathe = Inspire, expire. A tarefa espera.
focus-back = Voltar ao foco
focus-more = Mais
focus-take-break = Fazer uma pausa de 5 minutos
focus-dnd-settings = Configurações de notificação
focus-reminders-not-held = Lembretes podem chegar durante esta sessão de foco.
focus-reminders-release-failed = Ainda não foi possível reativar os lembretes. O Orvane continua tentando.
focus-ended-task-gone = A sessão de foco terminou: a tarefa está feita ou não existe mais.
review-pace-even = Suas estimativas bateram com o tempo que as tarefas levaram.
review-pace = As tarefas levaram { $pace } vezes o tempo estimado.
review-list-done = { $count ->
    [0] { $count } feitas
    [one] 1 feita
   *[other] { $count } feitas
}
task-two-versions = { $field ->
    [notes] As notas foram alteradas em dois computadores. Este computador: “{ $mine }” · Outro computador: “{ $theirs }”
    [task] O título e as notas foram alterados em dois computadores. Este computador: “{ $mine }” · Outro computador: “{ $theirs }”
   *[title] O título foi alterado em dois computadores. Este computador: “{ $mine }” · Outro computador: “{ $theirs }”
}

## The calendar

calendar-previous = { $mode ->
    [month] Mês anterior
   *[week] Semana anterior
}
calendar-next = { $mode ->
    [month] Próximo mês
   *[week] Próxima semana
}
calendar-today = Hoje
calendar-replan = Mover { $count } para mais tarde hoje
calendar-replan-title = Dá às tarefas de hoje cujo horário passou os próximos horários livres de hoje.
calendar-unplanned = Não planejadas ({ $count })
calendar-unplanned-title = Mostrar ou ocultar as tarefas sem dia.
calendar-unplanned-label = Tarefas não planejadas
calendar-unplanned-hint = Arraste uma tarefa para um dia para planejá-la.
calendar-no-time = Sem horário
calendar-due = Vence
calendar-minutes = { $minutes } min
calendar-day-add = Adicionar uma tarefa para { $day }.
calendar-day-add-over = Adicionar uma tarefa para { $day }. { $sum }
calendar-hour-add = Adicionar uma tarefa às { $time }
calendar-block-label = { $title }, { $span }, { $energy }
calendar-busy-title = { $title }, { $span }. Ocupado, do seu calendário importado
calendar-busy-count = { $count } ocupado
calendar-busy-blocks = { $count ->
    [0] { $count } blocos ocupados do seu calendário importado
    [one] Um bloco ocupado do seu calendário importado
   *[other] { $count } blocos ocupados do seu calendário importado
}
calendar-month-day-label = { $day }, { $count ->
    [0] { $count } tarefas
    [one] uma tarefa
   *[other] { $count } tarefas
}. Abrir esta semana
calendar-chip-title = { $time } · { $title }
calendar-more = +{ $count } a mais
calendar-over-badge = { $hours } a mais
calendar-over-sum = { $pace ->
    [yes] { $planned } de tarefas no seu ritmo de sempre para { $available } livres.
   *[no] { $planned } de tarefas para { $available } livres.
}
calendar-over-sum-busy = { $pace ->
    [yes] { $planned } de tarefas no seu ritmo de sempre para { $available } livres ({ $day } de dia menos { $busy } na sua agenda).
   *[no] { $planned } de tarefas para { $available } livres ({ $day } de dia menos { $busy } na sua agenda).
}
calendar-undated = { $count ->
    [0] { $count } tarefas abertas na Caixa de entrada ou em Mais tarde ainda não têm dia, então não aparecem aqui.
    [one] Uma tarefa aberta na Caixa de entrada ou em Mais tarde ainda não tem dia, então não aparece aqui.
   *[other] { $count } tarefas abertas na Caixa de entrada ou em Mais tarde ainda não têm dia, então não aparecem aqui.
}
calendar-moved-today = "{ $title }" movida para hoje às { $time }
calendar-moved-today-no-time = "{ $title }" movida para hoje
calendar-moved = "{ $title }" movida para { $day } às { $time }
calendar-moved-no-time = "{ $title }" movida para { $day }
calendar-replanned = { $count ->
    [one] { $count } tarefa movida para mais tarde hoje
   *[other] { $count } tarefas movidas para mais tarde hoje
}
calendar-replanned-unfit = { $count ->
    [one] { $count } tarefa movida para mais tarde hoje, sem tempo livre para ela
   *[other] { $count } tarefas movidas para mais tarde hoje, { $unfit } delas sem tempo livre
}

## Groups in the sidebar

nav-new-list = Nova lista
nav-menu-new-group = Novo grupo…
nav-menu-create-group = { $count ->
    [one] Criar grupo
   *[other] Criar grupo com { $count } listas
}
nav-menu-move-to-group = Mover para o grupo
nav-menu-remove-from-group = Remover do grupo
nav-menu-edit-list = Editar lista
nav-menu-rename-group = Renomear grupo
nav-menu-ungroup = Desagrupar
nav-menu-label = { $count ->
    [one] Ações para { $name }
   *[other] Ações para { $count } listas
}
nav-group-default-name = { $n ->
    [1] Novo grupo
   *[other] Novo grupo { $n }
}
nav-group-ungrouped = { $name } desagrupado. Suas listas continuam aqui.
nav-group-save-failed = Não foi possível salvar a mudança nos seus grupos. Tente de novo em instantes.
nav-lists-selected = { $count ->
    [one] { $count } lista selecionada
   *[other] { $count } listas selecionadas
}
nav-lists-selection-cleared = Nenhuma lista selecionada
nav-lists-moved-in = { $count ->
    [one] { $count } lista movida para { $group }
   *[other] { $count } listas movidas para { $group }
}
nav-lists-moved-out = { $count ->
    [one] { $count } lista tirada do seu grupo
   *[other] { $count } listas tiradas dos seus grupos
}
nav-drag-count = { $count ->
    [one] { $count } lista
   *[other] { $count } listas
}

## The welcome window

nav-welcome = Boas-vindas ao Orvane
welcome-nav-label = Boas-vindas ao Orvane
welcome-start-title = Primeiros passos
welcome-whats-new = Novidades
welcome-see-whats-new = Ver as novidades
welcome-version = Você está usando o Orvane { $version }.
welcome-whats-new-in = Novidades da { $version }
welcome-how-to = Como usar
welcome-hero-whats-new = Novidades da
welcome-release-title = Orvane { $version }
welcome-released = Lançado em { $date }
welcome-highlights = Destaques
welcome-on = { $os ->
    [macos] No Mac
    [ios] No iPhone
   *[windows] No Windows
}
welcome-notes-failed = O Orvane não conseguiu abrir estas notas. Feche esta janela e abra de novo.
