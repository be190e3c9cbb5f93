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
settings-learned-kept = Mantido { $kept } vezes
settings-learned-kept-dismissed = Mantido { $kept } vezes, descartado { $dismissed } vezes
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
