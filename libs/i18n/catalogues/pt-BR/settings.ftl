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
settings-capacity = Capacidade diária
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } horas de trabalho planejado por dia
settings-capacity-less = Menos
settings-capacity-more = Mais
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
    [one] Um bloco ocupado hoje.
   *[other] { $count } blocos ocupados hoje.
}
settings-calendar-loaded-all = { $count } blocos ocupados hoje, { $all } no total.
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
settings-password-show = Mostrar senha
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
settings-export-title = Exportar suas tarefas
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
settings-ai-test = Testar conexão
settings-ai-test-button = Testar conexão
settings-ai-testing = Testando a conexão de IA...
settings-ai-test-ok = A conexão funciona.
settings-ai-test-failed = A conexão não funcionou: { $error }
settings-ai-test-key-not-saved = A chave nova ainda não foi salva: toque em Salvar chave para usá-la.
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
settings-sync-failed = O Orvane não conseguiu fazer isso agora. Tente de novo.
# Linking this computer to the account.
settings-sync-link-alone-title = Vincule este computador à sua conta
settings-sync-link-alone-text = As tarefas dos seus outros computadores chegam aqui quando ele estiver vinculado.
settings-sync-code-hint = Em um computador já vinculado, digite este código quando o Orvane pedir.
settings-sync-link-mismatch = O último código não conferiu, então aqui está um novo.
settings-sync-code-kit = Sem outro computador por perto? Use seu kit de recuperação.
settings-sync-code-expired = Esse código expirou.
settings-sync-kit-use = Usar o kit de recuperação
settings-sync-link-now = Vincular agora
settings-sync-try-again = Tentar de novo
settings-sync-kit-title = Vincular com o kit de recuperação
settings-sync-kit-text = Digite o código do kit de recuperação da sua conta. Ele abre as chaves da sua conta neste computador.
settings-sync-kit-code-label = Código do kit de recuperação
settings-sync-kit-link = Vincular com este kit
settings-sync-kit-linking = Vinculando…
