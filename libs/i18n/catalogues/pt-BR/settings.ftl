### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Idioma
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (prévia)
# Heading of the regional format card.
settings-region-title = Formato regional
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = As datas ficam assim: { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = Você


## Settings page, theme and language (settings screen)

settings-breadcrumb = Onde você está nas Configurações
settings-open = Abrir
licences-close = Fechar
settings-section-account = Conta
settings-section-appearance = Aparência
settings-section-capture = Captura
settings-section-ai = Mecanismo de IA
settings-section-focus = Foco
settings-section-reminders = Lembretes
settings-section-calendar = Calendário
settings-section-privacy = Privacidade e criptografia
settings-section-sync = Sincronização
settings-section-connections = Conexões de agentes
settings-section-about = Sobre
# The settings record could not be read; the program runs on defaults.
settings-unreadable = Não foi possível ler suas configurações, então o Orvane está usando os padrões por enquanto. As alterações não são salvas até que isso seja resolvido.
settings-not-saved = Não salvo.
settings-not-saved-text = Suas alterações valem até o Orvane fechar.
settings-account-title = Sua conta
settings-account-description = Entre para sincronizar e compartilhar suas listas.
settings-account-sign-out = Sair
settings-account-signing-out = Saindo…
settings-account-delete = Excluir conta
# Label of the theme combo box.
settings-theme = Tema
settings-theme-description = Claro, escuro ou igual ao seu sistema.
settings-theme-light = Claro
settings-theme-dark = Escuro
settings-theme-auto = Usar a configuração do sistema
# First entry of the language list. $name is the system language's own name.
settings-language-system = Usar a configuração do sistema ({ $name })
settings-language-description = O idioma dos menus, botões e mensagens.
# First entry of the regional format list. $example is a date in the system's format.
settings-region-system = Usar a configuração do sistema ({ $example })
# $example is a date, a time and a number in the chosen format.
settings-region-description = Datas, horas e números: { $example }
settings-capture-remind-title = Lembrar no horário que eu digitar
settings-capture-remind-description = Uma tarefa digitada com horário recebe um lembrete nesse horário.
settings-capture-dates = Datas
settings-capture-dates-description = Como uma data digitada como 3/4 é lida.
# $example is a day and month in the region's format.
settings-capture-dates-system = Como minha região escreve ({ $example })
settings-capture-dates-month-first = Mês primeiro (3/4 é 4 de março)
settings-capture-dates-day-first = Dia primeiro (3/4 é 3 de abril)
settings-capture-learning-title = Aprendizado
settings-capture-learning-description = A captura aprende a lista, o esforço e o tempo que você costuma escolher.
settings-capture-forget-title = Esquecer o que a captura aprendeu
settings-capture-forget-description = Recomeçar o aprendizado do zero.
settings-capture-forget = Esquecer
settings-capture-forget-armed = Clique de novo para esquecer
settings-capture-forgot = A captura esqueceu o que aprendeu.
settings-capture-forget-failed = A captura não conseguiu esquecer o que aprendeu. Tente de novo.
settings-learned-title = O que a captura aprendeu
settings-learned-count = { $count ->
    [0] { $count } hábitos aprendidos
    [one] Um hábito aprendido
   *[other] { $count } hábitos aprendidos
}
settings-learned-empty = Nada aprendido ainda.
settings-learned-description = A captura preenche isto para você. Esqueça um para que ela pare.
# $word is the word typed, $label what capture fills in for it.
settings-learned-habit = “{ $word }” → { $label }
# $habit is the line above, $field names what it sets.
settings-learned-habit-field = { $habit } ({ $field })
settings-learned-field = { $field ->
    [list] lista
    [emotional_weight] esforço
   *[estimate_minutes] tempo
}
learned-step-kind = tipo de etapa { $kind }
settings-learned-kept = Mantido { $kept ->
    [one] { $kept } vez
   *[other] { $kept } vezes
}
settings-learned-kept-dismissed = Mantido { $kept ->
    [one] { $kept } vez
   *[other] { $kept } vezes
}, descartado { $dismissed ->
    [one] { $dismissed } vez
   *[other] { $dismissed } vezes
}
settings-learned-forget = Esquecer
settings-learned-forget-failed = Não foi possível esquecer esse hábito. Tente de novo.
settings-ai-title = Mecanismo de IA
settings-ai-row-description = De onde vêm as sugestões e a ajuda no planejamento.
settings-ai-row-offline = O mecanismo offline, neste computador
settings-capacity = Capacidade diária
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } horas de trabalho planejado por dia
settings-sound = Som de conclusão
settings-sound-description = Um som curto ao concluir uma tarefa.
settings-display-name = Seu nome
settings-display-name-description = Como o Orvane cumprimenta você.
settings-notifications = { $os ->
    [macos] Notificações do macOS
    [linux] Notificações da área de trabalho
   *[other] Notificações do Windows
}
settings-notifications-status = { $status ->
    [on] As notificações estão ativadas.
    [off] As notificações estão desativadas para o Orvane.
    [sync-error] Não foi possível agendar os lembretes. Uma nova tentativa será feita em breve.
    [unavailable] As notificações não estão disponíveis nesta área de trabalho: nenhum serviço de notificações responde.
   *[unknown] O status das notificações é desconhecido.
}
settings-notifications-test = Enviar teste
settings-notifications-open = Abrir configurações de notificação
settings-notifications-test-failed = Não foi possível mostrar o lembrete de teste.
settings-notifications-desktop-only = As notificações funcionam no aplicativo para desktop.
settings-sandbox-note = Este é um ambiente de testes de desenvolvimento, então seu sistema real não muda.
settings-quiet = Horário silencioso
settings-quiet-description = Nenhum lembrete entre esses horários.
settings-quiet-from = De
settings-quiet-to = Até
settings-checkins = Check-ins
settings-checkins-description = Uma olhada rápida no seu dia nos horários que você escolher.
settings-checkin = { $slot ->
    [morning] Check-in da manhã
    [midday] Check-in do meio-dia
   *[evening] Check-in da noite
}
settings-about-os = { $os ->
    [macos] macOS
    [linux] Linux
   *[other] Windows
}
settings-launch-at-login = Abrir ao entrar
settings-launch-at-login-description = Iniciar o Orvane em segundo plano quando você entrar.
settings-launch-at-login-failed = Não foi possível alterar a abertura ao entrar.
settings-shortcut = Atalho de captura rápida
settings-shortcut-description = Pressione em qualquer lugar para adicionar uma tarefa.
settings-shortcut-saved = Atalho salvo.
settings-calendar-import = Importar calendário
settings-calendar-import-description = Horários ocupados de um arquivo .ics mantêm seu plano realista.
settings-calendar-loaded = { $count ->
    [0] { $count } blocos ocupados hoje.
    [one] Um bloco ocupado hoje.
   *[other] { $count } blocos ocupados hoje.
}
settings-calendar-loaded-all = { $count ->
    [one] { $count } bloco ocupado hoje, { $all } no total.
   *[other] { $count } blocos ocupados hoje, { $all } no total.
}
settings-calendar-choose = Escolher arquivo .ics
settings-calendar-clear = Limpar calendário
settings-privacy-title = Privacidade e criptografia
settings-privacy-row = { $lock ->
    [on] Criptografado neste dispositivo. O bloqueio do app está ativado.
   *[off] Criptografado neste dispositivo. O bloqueio do app está desativado.
}
settings-privacy-row-loading = Verificando…
settings-sync-title = Sincronização
settings-sync-row = Mantenha suas listas iguais nos seus computadores.
settings-connections-title = Conexões de agentes
settings-connections-row = Deixe ferramentas de IA trabalharem com suas tarefas.
settings-about-title = Sobre o Orvane
settings-about-version-number = Versão { $version }
settings-about-version-unknown = Versão desconhecida
settings-about-unknown = Versão desconhecida
settings-about-encrypted = Criptografado
settings-about-only-here = Só neste dispositivo
settings-about-this-device = Este dispositivo
settings-about-tagline = Um lugar tranquilo para o que você precisa fazer.
settings-about-updates = Atualizações
settings-about-check = Procurar atualizações
settings-about-app-info = Informações do app
settings-about-copy = Copiar
settings-about-copied = Copiado
settings-about-copy-failed = Não foi possível copiar
settings-about-copied-announce = Informações do app copiadas.
settings-about-copy-failed-announce = Não foi possível copiar as informações do app.
# One line of the copied app info.
settings-about-copy-row = { $label }: { $value }
settings-about-name = Nome
settings-about-version = Versão
settings-about-runs-on = Funciona em
settings-about-your-data = Seus dados
settings-about-data-value = Criptografados, neste dispositivo
settings-about-made-by = Feito por
settings-about-open-source = Código aberto
settings-about-licences = Licenças de código aberto
settings-about-view-licences = Ver licenças
licences-title = Licenças de código aberto
licences-intro = O Orvane é feito com estas partes de código aberto.
licences-failed = Não foi possível carregar as licenças: { $error }
settings-password-hide = Ocultar senha
settings-ai-key-show = Mostrar chave
settings-ai-key-hide = Ocultar chave

## Privacy & encryption, app lock and passcode

app-lock-name = Bloqueio do app
# $on is "on" while the lock is being turned on, "off" while it is turned off.
app-lock-confirming = { $on ->
    [on] Confirme com o Windows Hello para ativar o bloqueio…
   *[off] Confirme com o Windows Hello para desativar o bloqueio…
}
# $reason says why no method can be used.
app-lock-create-instead = { $reason } Crie um código de acesso para usar o bloqueio do app.
app-lock-hello-unavailable-pc = O Windows Hello não está configurado neste computador.
app-lock-create-passcode = Crie um código de acesso para usar o bloqueio do app.
app-lock-by-passcode = O Orvane bloqueia e abre com seu código de acesso.
app-lock-by-hello = O Orvane bloqueia e abre com o Windows Hello.
app-lock-off-by-passcode = Desativado. Ative para o Orvane bloquear e abrir com seu código de acesso.
app-lock-off-by-hello = Desativado. Ative para o Orvane bloquear e abrir com o Windows Hello.
app-lock-after = Bloquear após
app-lock-after-description = O Orvane bloqueia quando você não o usa por este tempo.
# $minutes is the idle time; 0 means never.
app-lock-idle = { $minutes ->
    [0] Nunca
    [one] { $minutes } minuto
   *[other] { $minutes } minutos
}
app-lock-now = Bloquear agora
app-lock-turn-title = Alterar o bloqueio do app
app-lock-turn-text = Digite seu código de acesso para alterar o bloqueio do app.
app-lock-turn = Alterar
app-lock-change-failed = Não foi possível alterar o bloqueio do app. Tente de novo.
passcode-create-open = Criar código de acesso…
passcode-unlock-with = Desbloquear com
passcode-unlock-with-description = Escolha como o Orvane abre quando está bloqueado.
passcode-unlock-with-no-hello = Este computador não tem Windows Hello, então o Orvane abre com o código de acesso.
passcode-unlock-with-passcode-only = Neste computador, o Orvane abre com o seu código de acesso.
lock-method-system = Windows Hello
# $kind is pin or password; $paused is "yes" after 10 wrong tries.
passcode-settings-set = { $paused ->
    [yes] { $kind ->
        [pin] Há um PIN definido. Ele está pausado após 10 tentativas erradas.
       *[password] Há uma senha definida. Ela está pausada após 10 tentativas erradas.
    }
   *[no] { $kind ->
        [pin] Há um PIN definido.
       *[password] Há uma senha definida.
    }
}
passcode-settings-unset = Nenhum código de acesso definido.
passcode-change-open = Alterar…
passcode-remove-open = Remover…
passcode-switch-title = Alterar como o Orvane desbloqueia
passcode-switch-text-hello = Digite seu código de acesso. Depois o Windows Hello confirma.
passcode-switch = Trocar
passcode-method-unreadable = Não foi possível ler as configurações do bloqueio, então a forma de desbloquear continua a mesma.
settings-privacy-backup-disk-full = O último backup falhou: o disco está cheio.
settings-privacy-backup-failed = O último backup falhou. O Orvane tenta de novo amanhã.
settings-privacy-damaged = Seu banco de dados está danificado. Restaure um backup abaixo.
settings-privacy-plaintext-leftover = Ainda há neste computador uma cópia sem criptografia de uma versão antiga.
settings-privacy-cloud-folder = Sua pasta de dados está dentro de uma pasta sincronizada na nuvem.
settings-privacy-encrypted = Suas tarefas estão criptografadas
settings-privacy-only-you = Só você pode abri-las, neste computador ou com seu kit de recuperação.
settings-privacy-check-failed = O Orvane não conseguiu verificar a criptografia
settings-privacy-still-encrypted = Suas tarefas continuam criptografadas.
settings-privacy-checking = Verificando…
settings-privacy-unlocks-with = Desbloqueia com
settings-privacy-unlock-tpm = O chip de segurança deste computador
settings-privacy-unlock-both = O chip de segurança deste computador e seu login
settings-privacy-unlock-dpapi = Seu login neste computador
settings-privacy-unlock-user-key = Sua própria chave, guardada no chaveiro da sua sessão ou em um arquivo privado
# $method is the system's key store.
settings-privacy-unlock-other = { $method ->
    [keychain] As Chaves
    [secret_service] O chaveiro do seu ambiente de trabalho
    [sandbox_file] Um arquivo de chave na pasta do app
   *[none] Nada neste computador: só seu kit de recuperação
}
settings-privacy-unlock-device = Este computador
settings-privacy-unlock-note-kit = Guarde seu kit de recuperação: ele abre suas tarefas se o chip não conseguir.
settings-privacy-unlock-note-chip = O chip ainda não abriu suas tarefas.
settings-privacy-disk = Criptografia do disco
settings-privacy-disk-on = Ativada
settings-privacy-disk-off = Desativada
settings-privacy-disk-unknown = O Orvane não consegue saber neste sistema.
settings-privacy-backups-title = Backups
# $date is the last backup's day, $count how many are kept.
settings-privacy-backups = { $count ->
    [one] Último em { $date }. { $count } backup guardado.
   *[other] Último em { $date }. { $count } backups guardados.
}
settings-privacy-backups-none = Nenhum backup ainda.
settings-privacy-what = O que isso protege
settings-privacy-protects = Protege suas tarefas quando
settings-privacy-protects-lost = este computador é perdido ou roubado;
settings-privacy-protects-lost-note = Sem o seu login neste computador ou o seu kit de recuperação, o arquivo de tarefas não pode ser lido.
settings-privacy-protects-accounts = alguém entra em outra conta neste computador;
settings-privacy-protects-copies = cópias dos seus arquivos vão parar em outro lugar;
settings-privacy-protects-copies-note = Um arquivo copiado ou um backup não pode ser lido sem a chave deste computador ou o seu kit de recuperação.
settings-privacy-protects-us = alguém pede elas para nós.
settings-privacy-protects-us-note = Suas tarefas ficam neste computador, e nunca temos uma chave para elas.
settings-privacy-not-protects = Não as protege de
settings-privacy-not-apps = programas que você executa neste computador;
settings-privacy-not-apps-note = Eles rodam como você e podem pedir a mesma chave que o Orvane usa.
settings-privacy-not-unlocked = alguém usando este computador enquanto o Orvane está desbloqueado;
settings-privacy-not-plain = arquivos que você exporta ou imprime, que não são criptografados;
settings-privacy-not-notifications = lembretes que a sua área de trabalho mostra e pode guardar;
settings-privacy-not-notifications-note = Lembretes privados deixam o título da tarefa de fora.
settings-privacy-not-losing = perder ao mesmo tempo este computador e seu kit de recuperação.
settings-privacy-tech = Detalhes técnicos
settings-privacy-tech-encryption = Criptografia
settings-privacy-tech-keys-changed = Última troca de chaves
settings-privacy-tech-older-backups = Backups antigos
settings-privacy-tech-older-backups-text = Os backups de antes da última troca de chaves foram separados.
settings-section-recovery = Recuperação
settings-section-locks = Bloqueios
settings-section-your-data = Seus dados
settings-privacy-ai-title = IA
settings-privacy-ai-offline = Os recursos de IA rodam neste computador: nada é enviado para lugar nenhum.
settings-privacy-ai-unset = O seu mecanismo de IA está configurado em outro lugar; o que é pedido a ele sai deste computador.
# $provider is the AI service, $host where its requests go.
settings-privacy-ai-cloud = { $provider } está escolhido, mas nenhuma chave de API foi salva, então nada é enviado para { $host } ainda.
settings-privacy-ai-cloud-key = Os recursos de IA enviam o que você pede a eles para { $provider } em { $host }. Sua chave de API fica criptografada neste computador.
# $host is the AI server's address.
settings-privacy-ai-server = Os recursos de IA enviam o que você pede a eles para o servidor de IA em { $host }.
settings-privacy-ai-server-key = Os recursos de IA enviam o que você pede a eles para o servidor de IA em { $host }, com sua chave de API.
settings-privacy-ai-unset-key = Seu mecanismo de IA está configurado em outro lugar; o que é pedido a ele sai deste computador, com sua chave de API.
settings-export-title = Exportar suas tarefas
settings-export-description = Salve um backup criptografado ou exporte suas tarefas em “Backup e importação”.
settings-not-in-this-build = Esta versão do Orvane ainda não tem isso.
settings-section-danger = Zona de perigo
settings-kit-title = Kit de recuperação
settings-kit-unknown = O Orvane não conseguiu ler o estado do seu kit.
settings-kit-set-up = Configurar kit
# $date is when the kit was confirmed.
settings-kit-verified = Confirmado em { $date }.
settings-kit-new = Criar um novo kit
# $date is when the kit was saved.
settings-kit-saved = Salvo em { $date }, ainda não confirmado.
settings-kit-confirm = Confirmar kit
settings-kit-not-set-up = Ainda não configurado.
# $date is when a rotation is allowed again.
settings-rotate-wait = Você poderá renovar as chaves de novo depois de { $date }.
settings-rotate-description = Cria chaves novas e um novo kit de recuperação.
settings-rotate-open = Renovar chaves…
settings-restore-restarting = O Orvane reinicia para restaurar o backup.
settings-restore-requested = O backup será restaurado na próxima inicialização.
settings-restore-title = Restaurar um backup
settings-restore-description = O Orvane reinicia e abre o backup que você escolher.
settings-restore-open = Restaurar um backup…
settings-restore-which = Qual backup
settings-restore-newest = O backup mais recente que funcione (recomendado)
settings-restore-restarting-button = Reiniciando…
settings-restore-go = Reiniciar e restaurar
settings-restore-failed = Não foi possível restaurar o backup.
settings-erase-title = Apagar todos os dados
settings-erase-description = Remove todas as tarefas, listas, configurações e backups deste computador.
settings-erase-open = Apagar todos os dados…
settings-duplicates-title = Listas com o mesmo nome
settings-duplicates-text = Algumas das suas listas têm o mesmo nome. Nada é mesclado; renomeie uma para diferenciá-las.
# $count is the number of open tasks in the list; $first is "yes" for the first list of that name.
settings-duplicates-open = { $first ->
    [yes] Tarefas abertas: { $count } (a primeira com este nome)
   *[other] Tarefas abertas: { $count }
}
settings-duplicates-rename = Renomear…
settings-private-reminders = Lembretes privados
settings-private-reminders-description = As notificações avisam que há um lembrete sem dizer o nome da tarefa.
settings-ai-provider = Provedor
settings-ai-provider-name = { $provider ->
    [heuristic] Heurística offline
    [ollama] Ollama / Local
   *[other] { $provider }
}
settings-ai-base-url = URL base
settings-ai-model = Modelo
settings-ai-model-loading = Carregando modelos…
settings-ai-model-choose = Escolha um modelo
settings-ai-model-recommended = Recomendado
settings-ai-model-other = Outro…
settings-ai-model-local = O modelo que o seu servidor local executa.
settings-ai-model-cloud = Recomendado escolhe para você o modelo sugerido pelo provedor.
# $host is the local server's address, $provider the AI service, $status the error number.
settings-ai-models-note-no-local-models = Nenhum modelo encontrado em { $host }. Baixe um com o Ollama ou digite o nome de um modelo.
settings-ai-models-note-local-unreachable = Não foi possível alcançar um servidor de modelos em { $host }. Inicie o Ollama ou digite o nome de um modelo.
settings-ai-models-note-needs-key = Adicione sua chave de API para ver todos os modelos.
settings-ai-models-note-timeout = { $provider } não respondeu a tempo. Confira sua conexão e tente de novo.
settings-ai-models-note-unreachable = Não foi possível alcançar { $provider }. Confira sua conexão e a URL base.
settings-ai-models-note-key-refused = { $provider } não aceitou esta chave de API. Confira-a ou crie uma nova.
settings-ai-models-note-no-model-list = { $provider } não tem lista de modelos nesta URL base. Confira o endereço.
settings-ai-models-note-rate-limited = { $provider } está limitando os pedidos desta chave. Tente de novo em um minuto.
settings-ai-models-note-server-trouble = { $provider } está com problemas agora (erro { $status }). Tente de novo mais tarde.
settings-ai-models-note-refused = { $provider } recusou o pedido (erro { $status }).
settings-ai-models-note-unreadable = { $provider } enviou uma lista de modelos que o Orvane não conseguiu ler.
settings-ai-models-local-server = O servidor local
settings-ai-get-ollama = Baixar o Ollama
settings-ai-key = Chave de API
settings-ai-key-description = Um servidor local geralmente não precisa de chave.
settings-ai-key-description-cloud = Guardada criptografada neste computador e enviada só ao provedor.
settings-ai-key-placeholder = Cole sua chave de API
settings-ai-key-placeholder-local = Opcional
settings-ai-key-save = Salvar chave
settings-ai-key-replace = Substituir chave
settings-ai-key-remove = Remover chave
settings-ai-key-save-failed = A chave não foi salva. Tente de novo.
settings-ai-key-removed = A chave de API foi removida.
settings-ai-key-remove-failed = Não foi possível remover a chave. Tente de novo.
settings-ai-get-key = Obter uma chave { $provider }
settings-ai-key-empty = Digite ou cole uma chave primeiro.
settings-ai-test = Testar conexão
settings-ai-test-button = Testar conexão
settings-ai-testing = Testando a conexão de IA...
settings-ai-test-ok = A conexão funciona.
settings-ai-test-failed = A conexão não funcionou: { $error }
settings-ai-test-key-not-saved = A chave nova ainda não foi salva: toque em Salvar chave para usá-la.
settings-ai-test-offline = O mecanismo offline está ligado. Ele roda neste computador e não envia nada.
# $provider is the AI service, $model the model that answered.
settings-ai-test-connected = Conectado a { $provider } com o modelo { $model }.

## Agent connections

bridge-unavailable = As conexões de agentes não fazem parte desta cópia do Orvane.
bridge-enable-title = Permitir que agentes de IA se conectem
bridge-enable-text = Ferramentas de IA neste computador podem ler e mudar as listas que você escolher.
bridge-agents-section = Agentes de IA
bridge-status-title = Status
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Verificando…
    [failed] O Orvane não conseguiu ler as conexões de agentes.
    [unavailable] Indisponível nesta cópia do Orvane.
    [off] Desligadas. Nenhum agente pode se conectar.
    [listening] Ligadas. Os agentes que você adicionou podem se conectar.
    [no-agents] Ligadas, mas nenhum agente foi adicionado ainda.
   *[not-listening] Ligadas, mas os agentes não conseguem alcançar o Orvane agora.
}
bridge-locked-note = Enquanto o Orvane está bloqueado, os agentes não podem ler nem mudar nada.
# $error is the reason.
bridge-listener-problem = Os agentes não conseguem alcançar o Orvane: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } está esperando seu OK.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } pedidos estão esperando seu OK, de { $names }.
bridge-review-open = Revisar
bridge-activity-see = Ver o que os agentes fizeram
bridge-activity-see-text = Cada mudança que um agente fez, com Desfazer.
bridge-add-open = Adicionar agente…
bridge-add-text = Dê a uma ferramenta de IA sua própria chave e escolha o que ela pode fazer.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] Pausado: voltou com um backup restaurado. Revise-o antes que ele se conecte de novo.
   *[other] Pausado até você revisá-lo.
}
bridge-perms-read-only = Pode ler
bridge-perms-none = Sem permissões
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Ler
    [write] Adicionar e mudar
    [delete] Excluir
    [import] Importar
    [export_encrypted] Exportação criptografada
    [export_plain] Exportação sem criptografia
    [share] Compartilhar
   *[other] { $permission }
}
# The write permission's name in a list of permissions, where the full name's own conjunction would read twice.
bridge-permission-write-listed = Editar
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] Ver tarefas, etapas e listas.
    [write] Adicionar tarefas e etapas, mudá-las e concluí-las.
    [delete] Excluir tarefas, etapas e listas. Muitas exclusões de uma vez esperam seu OK.
    [import] Trazer tarefas de arquivos. Espera seu OK.
    [export_encrypted] Fazer exportações criptografadas.
    [export_plain] Fazer exportações que qualquer um pode ler. Espera seu OK.
    [share] Compartilhar listas com outras pessoas. Espera seu OK.
   *[other] { $permission }
}
bridge-permission-always-on = Sempre ativado
bridge-lists-all = Todas as listas
bridge-lists-some = Só estas listas
bridge-lists-none = Nenhuma lista
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] { $count } lista não existe mais
   *[other] { $count } listas não existem mais
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Última conexão { $when } a partir de { $program }
   *[no] Última conexão { $when }
}
# $when is a date and time.
bridge-client-last-used = Último uso { $when }
bridge-client-not-used = Ainda não usado
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Atividade de { $name }
    [access] Acesso de { $name }
    [review] Revisar { $name }
   *[revoke] Revogar { $name }
}
bridge-action-activity = Atividade
bridge-action-review = Revisar…
bridge-action-revoke = Revogar…
bridge-which-tool = Qual ferramenta
bridge-preset-other = Outra
bridge-name-help = O nome que você verá na atividade e nos pedidos dele.
bridge-cloud-title = O que o agente lê vai para o serviço de IA dele
bridge-cloud-notice = A maioria das ferramentas de IA envia o que lê para a empresa que roda o modelo delas. Escolha só as listas que você aceita compartilhar.
bridge-add-title = Adicionar um agente
bridge-add = Adicionar agente
bridge-adding = Adicionando…
bridge-name-missing = Dê um nome ao agente.
bridge-lists-missing = Escolha pelo menos uma lista, ou Todas as listas.
bridge-turn-on = Ativar
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] As conexões de agentes estão ligadas.
   *[no] As conexões de agentes estão desligadas.
}
# $name is the agent’s name.
bridge-added-announce = { $name } foi adicionado.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Configurar { $name }
   *[access] Acesso de { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Adicione isto às configurações MCP do Claude (.mcp.json ou claude_desktop_config.json) como o servidor “{ $server }”.
    [codex] Adicione isto ao config.toml do Codex como o servidor “{ $server }”.
    [gemini-cli] Adicione isto ao settings.json do Gemini CLI como o servidor “{ $server }”.
    [grok] Adicione isto ao config.toml do Grok Build como o servidor “{ $server }”.
   *[other] Adicione isto às configurações MCP da sua ferramenta como o servidor “{ $server }”.
}
bridge-codex-approval = O Codex pergunta antes de cada chamada de ferramenta, a menos que você permita as ferramentas do Orvane nas configurações dele.
bridge-codex-comment = Para o Codex usar as ferramentas do Orvane sem perguntar toda vez, remova o jogo da velha abaixo.
bridge-setup-label = Configuração
bridge-copy-setup = Copiar configuração
bridge-copy-key = Copiar chave
bridge-key-stored = A chave do agente fica no seu chaveiro, então a configuração não precisa de chave.
bridge-key-copy-now = Copie a chave agora
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = O Orvane não conseguiu guardar esta chave no seu chaveiro, então ela aparece só desta vez. Coloque-a no lugar de { $placeholder } na configuração.
bridge-paste-key-here = COLE-A-CHAVE-AQUI
bridge-key-label = Chave
# $what is what was copied.
bridge-copied = { $what ->
    [setup] A configuração foi copiada.
    [token] A chave foi copiada.
   *[failed] O Orvane não conseguiu copiar. Selecione o texto e copie você mesmo.
}
bridge-done-button = Concluído
# $name is the agent’s name.
bridge-revoke-title = Revogar { $name }?
bridge-revoke-text = A chave dele para de funcionar na hora, e ele não pode mais ler nem mudar nada.
bridge-revoke = Revogar
bridge-revoking = Revogando…
# $name is the agent’s name.
bridge-revoked = { $name } foi revogado.

## Agent activity, undo and requests

bridge-an-agent = Um agente
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } adicionou { $count ->
        [one] { $count } tarefa.
       *[other] { $count } tarefas.
    }
    [update_task] { $name } mudou { $count ->
        [one] { $count } tarefa.
       *[other] { $count } tarefas.
    }
    [complete_task] { $name } concluiu { $count ->
        [one] { $count } tarefa.
       *[other] { $count } tarefas.
    }
    [delete_task] { $name } excluiu { $count ->
        [one] { $count } tarefa.
       *[other] { $count } tarefas.
    }
   *[other] { $name } fez { $count ->
        [one] { $count } mudança.
       *[other] { $count } mudanças.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } se conectou a partir de { $program }.
   *[no] { $name } se conectou.
}
bridge-undone = Desfeito.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Desfeito, exceto { $fields }, que você mudou depois.
   *[other] Desfeito, exceto { $fields }, que você mudou depois.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Nada foi desfeito: você mudou { $fields } depois.
   *[other] Nada foi desfeito: você mudou { $fields } depois.
}
bridge-nothing-changed = Não havia nada para desfazer.
bridge-entry-you = Você
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } se conectou a partir de { $program }
   *[no] { $actor } se conectou
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } leu { $count ->
    [one] { $count } coisa
   *[other] { $count } coisas
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } exportou suas tarefas como texto sem criptografia
   *[encrypted] { $actor } exportou suas tarefas criptografadas
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] uma tarefa bloqueada
    [titled] { $noun ->
        [step] a etapa “{ $title }”
        [list] a lista “{ $title }”
        [tag] a etiqueta “{ $title }”
        [group] o grupo “{ $title }”
       *[task] “{ $title }”
    }
   *[untitled] { $noun ->
        [step] uma etapa
        [list] uma lista
        [tag] uma etiqueta
        [group] um grupo
       *[task] uma tarefa
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } adicionou { $what }
    [update_task] { $actor } mudou { $what }
    [complete_task] { $actor } concluiu { $what }
    [reopen_task] { $actor } reabriu { $what }
    [let_go_task] { $actor } deixou de lado { $what }
    [skip_repeat] { $actor } pulou uma repetição de { $what }
    [delete_task] { $actor } excluiu { $what }
    [reorder_steps] { $actor } reordenou as etapas de { $what }
    [import_tasks] { $actor } importou { $what }
    [undo] { $actor } desfez uma mudança em { $what }
    [add_steps] { $actor } adicionou { $what }
    [update_step] { $actor } mudou { $what }
    [remove_step] { $actor } removeu { $what }
    [create_list] { $actor } criou { $what }
    [update_list] { $actor } mudou { $what }
    [delete_list] { $actor } excluiu { $what }
    [create_tag] { $actor } criou { $what }
    [rename_tag] { $actor } renomeou { $what }
    [delete_tag] { $actor } excluiu { $what }
   *[other] { $actor } mudou { $what }
}
bridge-activity-failed = Não deu certo
bridge-activity-already-undone = Já desfeito
bridge-activity-title = Atividade dos agentes
bridge-activity-help = O que os agentes fizeram. Desfazer traz de volta o que um agente mudou, mas mantém o que você mudou depois.
bridge-activity-agent = Agente
bridge-activity-all = Todos os agentes
bridge-activity-list = Atividade
bridge-activity-loading = Carregando…
bridge-activity-empty = Nenhum agente fez nada ainda.
# $name is the agent.
bridge-activity-empty-agent = { $name } ainda não fez nada.
bridge-activity-older = Mostrar anteriores
bridge-activity-undo = Desfazer
bridge-activity-undoing = Desfazendo…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } quer excluir uma lista
    [delete_task] { $name } quer excluir uma tarefa
    [import_tasks] { $name } quer importar tarefas
    [export_plain] { $name } quer uma exportação sem criptografia
    [share] { $name } quer compartilhar uma lista
    [share_group] { $name } quer compartilhar um grupo
    [sharing] { $name } quer mudar listas compartilhadas
   *[other] { $name } pede seu OK
}
# $name is a name.
bridge-confirm-quoted = “{ $name }”
bridge-confirm-list-gone = uma lista que não existe mais
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Excluir a lista { $list } e mover { $count ->
    [one] a tarefa dela
   *[other] as { $count } tarefas dela
} para { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Excluir a tarefa “{ $title }”.
bridge-confirm-delete-locked = Excluir uma tarefa bloqueada.
bridge-confirm-delete-gone = Excluir uma tarefa que não existe mais.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] { $count ->
        [one] Importar { $count } tarefa de um arquivo { $format }.
       *[other] Importar { $count } tarefas de um arquivo { $format }.
    }
   *[no] { $count ->
        [one] Importar { $count } tarefa de um arquivo (“{ $format }”).
       *[other] Importar { $count } tarefas de um arquivo (“{ $format }”).
    }
}
bridge-confirm-import = Importar tarefas de um arquivo.
# $lists are the lists tasks go to.
bridge-confirm-import-into = Elas vão para { $lists }.
bridge-confirm-import-backup = Isto traz de volta listas de um backup.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } delas ficarão bloqueadas.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = { $count ->
    [one] Exportar { $count } tarefa como { $format }.
   *[other] Exportar { $count } tarefas como { $format }.
}
# $count is the number of lists.
bridge-confirm-export-lists = { $count ->
    [one] Elas vêm de { $count } lista.
   *[other] Elas vêm de { $count } listas.
}
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count ->
    [one] { $count } tarefa bloqueada está incluída, com o título.
   *[other] { $count } tarefas bloqueadas estão incluídas, com os títulos.
}
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Compartilhar { $name } com { $person }
    [share_group] Compartilhar o grupo { $name } com { $person }
   *[other] Mudar como { $name } é compartilhado com { $person }
} { $via ->
    [email] ({ $email })
   *[link] por um link
} como { $role ->
    [viewer] leitor.
   *[collaborator] colaborador.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = O grupo contém { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Colocar { $lists } no grupo { $group }.
   *[none] Tirar { $list } do seu grupo.
}
# $name is the new name.
bridge-confirm-list-rename = Ela vai se chamar “{ $name }”.
bridge-confirm-other = O agente pede para fazer algo que precisa do seu OK.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } vai receber { $lists }.
       *[nobody] Ninguém novo recebe { $lists }.
    }
    [loses] { $who ->
        [known] { $people } vai perder { $lists }.
       *[nobody] Ninguém perde { $lists }.
    }
    [group_ends] O grupo compartilhado { $group } termina.
   *[tasks] { $who ->
        [known] { $people } vai ver estas tarefas em { $lists }.
       *[nobody] As tarefas vão para { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] mais { $count } pessoa
   *[other] mais { $count } pessoas
}
bridge-confirm-cannot-undo = Isso não pode ser desfeito.
bridge-confirm-export-plain = Qualquer pessoa que receber o arquivo pode lê-lo.
bridge-confirm-not-possible = Isto não pode mais ser feito como foi pedido
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] A lista foi excluída.
    [move-to-gone] A lista para onde as tarefas iriam foi excluída.
    [task-gone] A tarefa foi excluída.
   *[changed] Algo de que precisa mudou desde então.
}
bridge-confirm-undo-later = Você pode desfazer isso depois na atividade dos agentes.
# $asked and $expires are times.
bridge-confirm-asked = Pedido { $asked }. Espera até { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } de { $total }
bridge-confirm-approve = Aprovar
bridge-confirm-approving = Aprovando…
bridge-confirm-deny = Recusar
bridge-confirm-denying = Recusando…
bridge-confirm-review = Revisar
# $name is the agent.
# $answer is approve or deny: each answer button says what it does.
bridge-confirm-answer-label = { $answer ->
    [approve] Aprovar o pedido de { $name }
   *[deny] Recusar o pedido de { $name }
}
bridge-request-gone = Esse pedido não está mais aguardando.
# $what is what was done.
bridge-done = { $what ->
    [list] A lista foi excluída.
    [task] A tarefa foi excluída.
    [import] As tarefas foram importadas.
    [export] A exportação foi feita.
    [share] O compartilhamento foi mudado.
    [lists] As listas foram mudadas.
   *[other] Pronto.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = A lista foi excluída e as tarefas dela foram movidas para { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] Não deu para fazer: o que estava em questão não existe mais.
    [not-allowed] Não deu para fazer: o agente não pode mais fazer isto.
    [changed] Não deu para fazer: algo mudou desde então.
   *[other] Não deu para fazer.
}
# $name is the agent.
bridge-denied = { $name } recebeu um não.
# $error is the reason.
bridge-share-failed = O compartilhamento não funcionou: { $error }
bridge-someone = alguém
passcode-confirm-text = Digite seu código para confirmar que é você.
settings-connections-row-tools = Deixe ferramentas de IA trabalharem com suas tarefas.
settings-connections-row-off = Desativado
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] Ligadas · { $count } agente
   *[other] Ligadas · { $count } agentes
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] { $count } pedido esperando
   *[other] { $count } pedidos esperando
}
bridge-action-access = Acesso…
bridge-action-http-key = Chave para HTTP…
bridge-saving = Salvando…
bridge-access-help = Dar mais a um agente pede que você confirme quem é; tirar algo dele, não.
bridge-more-access-title = Dar mais acesso ao agente
bridge-access-changed = O acesso do agente foi alterado.
bridge-review-can = Pode
bridge-review-sees = Vê
# $when is a date and time.
bridge-review-added = Adicionado { $when }
bridge-review-added-unknown = Adicionado em horário desconhecido
bridge-review-text = Deixe-o se conectar de novo só se você conhece este agente e ainda o usa.
bridge-review-title = Revisar este agente
bridge-resume = Deixar conectar de novo
bridge-resume-title = Deixar o agente se conectar de novo
# $name is the agent’s name.
bridge-resumed = { $name } pode se conectar de novo.
bridge-http-section = Acesso web local (HTTP)
bridge-http-text = Deixa agentes que não podem iniciar programas alcançarem o Orvane por HTTP neste computador.
bridge-http-listening = Escutando só neste computador.
bridge-http-not-listening = Não está escutando agora.
bridge-http-address-help = Só programas neste computador alcançam estes endereços.
bridge-http-risks = O que saber antes de usar
bridge-http-risk-tls = Sem criptografia
bridge-http-risk-tls-text = O tráfego fica neste computador, mas não é criptografado.
bridge-http-risk-files = Chaves em arquivos
bridge-http-risk-files-text = Uma chave colada no arquivo de configurações de uma ferramenta pode ser lida por qualquer coisa que leia esse arquivo.
bridge-http-risk-port = Outros programas
bridge-http-risk-port-text = Qualquer programa neste computador pode tentar a porta; só uma chave válida entra.
bridge-http-risk-prefer = Prefira a conexão direta
bridge-http-risk-prefer-text = Use o acesso web local só para ferramentas que não podem iniciar o conector do Orvane.
# $error is the reason.
bridge-http-problem = O acesso web local não está funcionando: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] O acesso web local está ligado.
   *[no] O acesso web local está desligado.
}
bridge-http-key-title = Mostrar a chave HTTP do agente
bridge-http-key-show = Mostrar chave
bridge-confirming = Confirmando…
bridge-http-key-copy-now = Copie a chave agora
bridge-http-key-warning = Qualquer pessoa com esta chave pode agir como este agente por HTTP. Guarde-a só na ferramenta.
# $rest and $mcp are the addresses.
bridge-http-key-send = Envie-a no cabeçalho “Authorization: Bearer” para { $rest } (REST) ou { $mcp } (MCP).
bridge-http-key-send-no-address = Envie-a no cabeçalho “Authorization: Bearer” quando o acesso web local estiver escutando.
bridge-tool-looking = Procurando a ferramenta neste computador…
bridge-tool-missing = O Orvane não encontrou esta ferramenta neste computador. Configure-a à mão abaixo.
# $names are what Add sets up.
bridge-tool-found = Adicionar o Orvane ao { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Adicionar o Orvane ao { $names } ({ $version })
bridge-claude-app-note = O Claude Desktop também recebe a habilidade do Orvane; ele abre para instalá-la.
bridge-allow-intro = O Orvane escreve a entrada dele no arquivo de configurações da ferramenta e guarda uma cópia do arquivo como estava.
bridge-allow-later = Você pode remover a entrada do arquivo a qualquer momento.
# $tool is the tool’s name.
bridge-tool-add = Adicionar ao { $tool }
bridge-tool-added = Adicionado
bridge-keep-rules = Adicionar também as regras do Orvane para a ferramenta
bridge-by-hand = Configurar manualmente
bridge-allow-declined = Você não permitiu a mudança, então nada foi escrito.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] A habilidade do Orvane foi instalada.
    [updated] A habilidade do Orvane foi atualizada.
    [kept_yours] Sua própria cópia da habilidade foi mantida.
    [declined] A habilidade não foi instalada.
   *[failed] Não foi possível instalar a habilidade.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] As regras para { $owner } foram adicionadas.
    [updated] As regras para { $owner } foram atualizadas.
    [kept_yours] Suas próprias regras para { $owner } foram mantidas.
    [removed] As regras do Orvane para { $owner } foram removidas.
    [declined] As regras para { $owner } não foram adicionadas.
   *[failed] Não foi possível adicionar as regras para { $owner }.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: adicionado.
    [replaced] { $app }: a configuração anterior foi substituída.
    [quit_first] { $app }: feche-o primeiro e tente de novo.
    [declined] { $app }: não mudou.
   *[failed] { $app }: não foi possível configurar.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = O Claude Desktop abriu para instalar a habilidade do Orvane.
bridge-claude-app-add = Abrir o Claude Desktop
## Sync settings and computers

settings-sync-checking = Verificando a sincronização…
settings-sync-signed-out = Entre para manter suas listas iguais em todos os seus computadores.
settings-sync-sign-in = Entrar
settings-sync-toggle-title = Sincronizar este computador
settings-sync-toggle-description = Envie suas alterações para a conta e receba as dos seus outros computadores.
settings-sync-offline = Não foi possível acessar o serviço de sincronização. Suas alterações esperam aqui.
settings-sync-try-now = Tentar agora
settings-sync-needs-update = Atualize o Orvane para continuar sincronizando.
settings-sync-failed = O Orvane não conseguiu fazer isso agora. Tente de novo.
settings-sync-try-again = Tentar de novo
settings-sync-sign-out = Sair
settings-sync-held-by = As alterações feitas em “{ $computer }” ainda não podem ser lidas neste computador, então a sincronização espera por elas. Abrir “{ $computer }” de novo as libera.
settings-sync-key-mismatch-why = Outro computador mudou a chave da sua conta, então este não consegue ler as alterações.
settings-sync-pending = { $count ->
    [0] { $count } alterações aguardam envio
    [one] Uma alteração aguarda envio
   *[other] { $count } alterações aguardam envio
}
settings-sync-up-to-date = Em dia
settings-sync-last-synced = Última sincronização { $when }
settings-sync-time-just-now = agora mesmo
settings-sync-time-minutes = { $count ->
    [0] há { $count } minutos
    [one] há um minuto
   *[other] há { $count } minutos
}
settings-sync-now = Sincronizar agora
settings-sync-syncing = Sincronizando…
settings-sync-synced = Sincronizado
settings-sync-done-announce = Tudo está sincronizado.
settings-sync-skipped = { $count ->
    [0] { $count } alterações não puderam ser lidas neste computador.
    [one] Uma alteração não pôde ser lida neste computador.
   *[other] { $count } alterações não puderam ser lidas neste computador.
}
settings-sync-parked = { $count ->
    [0] { $count } alterações não puderam ser enviadas.
    [one] Uma alteração não pôde ser enviada.
   *[other] { $count } alterações não puderam ser enviadas.
}
settings-sync-parked-what = Uma alteração em “{ $name }” não pôde ser enviada: o servidor a recusou. Se as notas forem longas, encurte-as, ou peça a quem mantém o servidor que aumente o limite.
settings-sync-parked-what-unnamed = Uma alteração não pôde ser enviada: o servidor a recusou. Encurte as notas longas, ou peça a quem mantém o servidor que aumente o limite.
settings-sync-computers = Seus computadores
settings-sync-removed = Removido
settings-sync-last-seen = Visto pela última vez { $when }
settings-sync-never-seen = Ainda não visto
settings-sync-this-computer = Este computador
settings-sync-remove = Remover
settings-sync-remove-note = Um computador removido para de sincronizar; as tarefas continuam nele.
settings-sync-remove-title = Remover { $name }?
settings-sync-remove-text = Ele para de sincronizar com sua conta. As tarefas continuam nele.
settings-sync-removing = Removendo…
settings-sync-removed-announce = O computador foi removido.
settings-sync-enabled-announce = { $on ->
    [yes] A sincronização está ativada.
   *[no] A sincronização está desativada.
}
settings-sync-default = { $state ->
    [off] A sincronização fica desativada neste computador até você ativá-la; nada sai dele.
   *[other] Suas alterações vão para a conta conforme você as faz.
}
settings-live-activity-title = Mostrar quem está trabalhando
settings-live-activity-description = Em listas compartilhadas, mostre quando alguém adiciona ou edita uma tarefa e deixe que vejam você.
settings-sync-conflicts = { $count ->
    [0] { $count } tarefas foram alteradas em dois computadores.
    [one] Uma tarefa foi alterada em dois computadores.
   *[other] { $count } tarefas foram alteradas em dois computadores.
}
settings-sync-conflicts-review = Revisar
settings-sync-conflicts-hide = Ocultar
settings-sync-conflicts-pair = Este computador: “{ $mine }” · Outro computador: “{ $theirs }”
settings-sync-conflicts-notes = As notas também são diferentes.
settings-sync-keep-this = Manter esta
settings-sync-keep-other = Manter a outra
settings-sync-keep-both = Manter as duas
settings-sync-conflicts-resolved = Resolvido.
settings-sync-row-state = { $state ->
    [signed_out] Desconectado
    [off] Desativada
    [linking] Aguardando vínculo
    [syncing] Ativada
    [offline] Offline: as alterações esperam aqui
    [error] Algo deu errado
    [needs_update] Atualize o Orvane para continuar sincronizando
   *[loading] Verificando…
}
settings-sync-notice = A sincronização foi ativada quando você entrou, então suas listas ficam iguais nos seus computadores. Mude isso em { $link }.
settings-sync-notice-link = Configurações de sincronização
settings-sync-notice-dismiss = Entendi
# The link prompt window and the approval of a new device.
settings-sync-link-title = Um novo { $name } quer suas tarefas
settings-sync-link-hint = Digite os 8 dígitos que ele mostra.
settings-sync-link-code-label = Os 8 dígitos do outro dispositivo
settings-sync-link-approve = Vincular dispositivo
settings-sync-link-refuse = Não fui eu
settings-sync-link-checking = Verificando com { $name }…
settings-sync-link-linked = { $name } está vinculado.
settings-sync-link-code-mismatch = Esse código não confere. Verifique os dígitos no outro dispositivo e tente de novo.
settings-sync-link-no-answer = Seu outro dispositivo não respondeu. Tente de novo nele.
settings-sync-link-expired = Esse código expirou. Comece de novo no outro dispositivo.
link-prompt-locked = Abra o Orvane para vincular { $name }.
link-prompt-open = Abrir o Orvane
settings-sync-link-failed = O Orvane não conseguiu fazer isso agora. Tente de novo.
# Linking this computer to the account.
settings-sync-link-alone-title = Vincule este computador à sua conta
settings-sync-link-alone-text = As tarefas dos seus outros computadores chegam aqui quando ele estiver vinculado.
settings-sync-code-hint = Em um computador já vinculado, digite este código quando o Orvane pedir.
settings-sync-code-approver = Nenhum computador pede o código? O computador em que a sincronização desta conta foi ativada primeiro aprova este: ative-a nele.
settings-sync-link-mismatch = O último código não conferiu, então aqui está um novo.
settings-sync-code-kit = Sem outro computador por perto? Use seu kit de recuperação.
settings-sync-code-expired = Esse código expirou.
settings-sync-kit-use = Usar o kit de recuperação
settings-sync-link-now = Vincular agora
settings-sync-kit-title = Vincular com o kit de recuperação
settings-sync-kit-text = Digite o código do kit de recuperação da sua conta. Ele abre as chaves da sua conta neste computador.
settings-sync-kit-code-label = Código do kit de recuperação
settings-sync-kit-link = Vincular com este kit
settings-sync-kit-linking = Vinculando…
# The first sync after linking, while the account's tasks come in.
settings-sync-catching-up = Trazendo suas tarefas da sua conta…
settings-sync-catching-up-count = { $count ->
    [0] Até agora chegaram { $count } alterações.
    [one] Até agora chegou uma alteração.
   *[other] Até agora chegaram { $count } alterações.
}
# On the card that says another computer changed the account's key.
settings-sync-kit-open = Usar seu kit de recuperação
settings-sync-kit-linked = Este computador está vinculado com seu kit de recuperação.
