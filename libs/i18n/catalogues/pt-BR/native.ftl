### Textos do programa exibidos fora da página ou escritos para o usuário:
### área de notificação, janelas, notificações, confirmações, diálogos e nomes de arquivo.

## Janelas e área de notificação

window-main-title = Orvane - Tarefas
window-quick-add-title = Orvane - Captura rápida
window-welcome-title = Boas-vindas ao Orvane
window-link-request-title = Vincular um dispositivo
tray-open = Abrir o Orvane
tray-quick-capture = Captura rápida...
tray-quit = Sair
tray-tooltip = Orvane - Tarefas
tray-still-running-title = O Orvane continua aberto
tray-still-running-body = Ele continua rodando na bandeja do sistema, para que seus lembretes continuem chegando. Para sair, escolha Sair no menu do ícone da bandeja ou pressione Ctrl+Q na janela.

## Ações do aplicativo

app-action-new-task = Nova tarefa
app-action-new-list = Nova lista
app-action-capture-thoughts = Anotar ideias
app-action-today = Hoje

## Notificações

notification-reminder-body = Lembrete
notification-alarm-body = Alarme urgente
notification-private-reminder-title = Você tem um lembrete
notification-private-alarm-title = Você tem um alarme urgente
notification-private-body = Abra o Orvane para ver.
notification-checkin-morning-title = Bom dia
notification-checkin-morning-body = Escolha o que mais importa hoje.
notification-checkin-midday-title = Check-in do meio-dia
notification-checkin-midday-body = Como vai o seu foco principal?
notification-checkin-evening-title = Hora de desacelerar
notification-checkin-evening-body = Encerre o dia e descanse.
notification-test-title = Os lembretes estão funcionando
notification-test-body = É assim que um lembrete do Orvane aparece.
notification-vault-done = O Orvane terminou de atualizar seus dados.
notification-agent-waiting = { $client } está esperando sua aprovação no Orvane.
notification-agent-waiting-unnamed = Um agente está esperando sua aprovação no Orvane.
notification-missed-reminders =
    { $count ->
        [one] Você perdeu { $count } lembrete
       *[other] Você perdeu { $count } lembretes
    }
notification-snooze-minutes =
    { $count ->
        [one] { $count } minuto
       *[other] { $count } minutos
    }
notification-snooze-hours =
    { $count ->
        [one] { $count } hora
       *[other] { $count } horas
    }

## Diálogos

dialog-export-save-title = Salvar exportação
dialog-export-open-title = Abrir uma exportação do Orvane
dialog-kit-save-title = Salve seu kit de recuperação
dialog-filter-orvane = Exportação do Orvane (criptografada)
dialog-filter-csv = CSV (sem criptografia)
dialog-filter-markdown = Markdown (sem criptografia)
dialog-filter-json = JSON (sem criptografia)
dialog-filter-web-page = Página da web
dialog-bridge-allow-title = Permitir que o Orvane configure { $tool }
dialog-bridge-allow-button = Permitir
dialog-bridge-allow-message =
    { $kind ->
        [skills] O Orvane vai adicionar seus arquivos de habilidades para { $tool } em { $item }. Você pode removê-los quando quiser.
        [app] O Orvane vai se registrar como ferramenta em { $item } para que { $tool } possa acessar suas tarefas.
       *[settings] O Orvane vai adicionar suas configurações de conexão para { $tool } em { $item }. Antes, uma cópia de segurança do arquivo é guardada.
    }

## Resumo da importação

import-summary-imported =
    { $count ->
        [one] { $count } tarefa importada.
       *[other] { $count } tarefas importadas.
    }
import-summary-skipped =
    { $count ->
        [one] { $count } linha foi deixada de fora.
       *[other] { $count } linhas foram deixadas de fora.
    }
import-summary-copies = { $count ->
    [one] { $count } tarefa que já estava aqui entrou como cópia.
   *[other] { $count } tarefas que já estavam aqui entraram como cópias.
}
export-open-passphrase-guidance = Digite a frase secreta com que este arquivo foi salvo.

## Motivos do Windows Hello e do Touch ID

hello-reason-unlock =
    { $os ->
        [macos] desbloquear o Orvane
       *[other] Desbloquear o Orvane
    }
hello-reason-app-lock-on =
    { $os ->
        [macos] ativar o bloqueio do Orvane
       *[other] Ativar o bloqueio do Orvane
    }
hello-reason-app-lock-off =
    { $os ->
        [macos] desativar o bloqueio do Orvane
       *[other] Desativar o bloqueio do Orvane
    }
hello-reason-show-locked-task =
    { $os ->
        [macos] mostrar uma tarefa bloqueada no Orvane
       *[other] Mostrar uma tarefa bloqueada no Orvane
    }
hello-reason-unlock-task =
    { $os ->
        [macos] desbloquear de vez uma tarefa no Orvane
       *[other] Desbloquear de vez uma tarefa no Orvane
    }
hello-reason-passcode-create =
    { $os ->
        [macos] criar um código de acesso do Orvane
       *[other] Criar um código de acesso do Orvane
    }
hello-reason-passcode-change =
    { $os ->
        [macos] alterar seu código de acesso do Orvane
       *[other] Alterar seu código de acesso do Orvane
    }
hello-reason-passcode-remove =
    { $os ->
        [macos] remover seu código de acesso do Orvane
       *[other] Remover seu código de acesso do Orvane
    }
hello-reason-lock-method =
    { $os ->
        [macos] mudar como o Orvane confirma que é você
       *[other] Mudar como o Orvane confirma que é você
    }
hello-reason-export-locked =
    { $os ->
        [macos] exportar suas tarefas do Orvane, incluindo as bloqueadas
       *[other] Exportar suas tarefas do Orvane, incluindo as bloqueadas
    }
hello-reason-bridge-on =
    { $os ->
        [macos] permitir que agentes de IA se conectem ao Orvane
       *[other] Permitir que agentes de IA se conectem ao Orvane
    }
hello-reason-bridge-connect =
    { $os ->
        [macos] permitir que um agente de IA se conecte ao Orvane
       *[other] Permitir que um agente de IA se conecte ao Orvane
    }
hello-reason-bridge-more-access =
    { $os ->
        [macos] dar a um agente de IA mais acesso ao Orvane
       *[other] Dar a um agente de IA mais acesso ao Orvane
    }
hello-reason-bridge-more-lists =
    { $os ->
        [macos] mostrar mais das suas listas a um agente de IA
       *[other] Mostrar mais das suas listas a um agente de IA
    }
hello-reason-bridge-resume =
    { $os ->
        [macos] permitir de novo que um agente de IA se conecte ao Orvane
       *[other] Permitir de novo que um agente de IA se conecte ao Orvane
    }
hello-reason-bridge-show-key =
    { $os ->
        [macos] mostrar a chave de um agente de IA para o acesso web local ao Orvane
       *[other] Mostrar a chave de um agente de IA para o acesso web local ao Orvane
    }
hello-reason-bridge-http =
    { $os ->
        [macos] permitir que programas deste Mac acessem o Orvane pelo acesso web local
       *[other] Permitir que programas deste PC acessem o Orvane pelo acesso web local
    }
hello-reason-kit-replace =
    { $os ->
        [macos] criar um novo kit de recuperação para o Orvane
       *[other] Criar um novo kit de recuperação para o Orvane
    }
hello-reason-rotate-keys =
    { $os ->
        [macos] criar novas chaves de criptografia e um novo kit de recuperação para o Orvane
       *[other] Criar novas chaves de criptografia e um novo kit de recuperação para o Orvane
    }
hello-reason-erase =
    { $os ->
        [macos] apagar todas as suas tarefas e chaves do Orvane
       *[other] Apagar todas as suas tarefas e chaves do Orvane
    }
hello-reason-sync-link-approve =
    { $os ->
        [macos] dar a outro dispositivo as chaves das suas tarefas do Orvane
       *[other] Dar a outro dispositivo as chaves das suas tarefas do Orvane
    }
hello-reason-sync-link-kit =
    { $os ->
        [macos] vincular este dispositivo à sua conta do Orvane com seu kit de recuperação
       *[other] Vincular este dispositivo à sua conta do Orvane com seu kit de recuperação
    }
hello-reason-sync-remove =
    { $os ->
        [macos] remover um dispositivo da sua conta do Orvane
       *[other] Remover um dispositivo da sua conta do Orvane
    }
hello-reason-share-access =
    { $os ->
        [macos] alterar quem pode ver e editar uma lista compartilhada
       *[other] Alterar quem pode ver e editar uma lista compartilhada
    }
hello-reason-restore =
    { $os ->
        [macos] restaurar um backup das suas tarefas do Orvane
       *[other] Restaurar um backup das suas tarefas do Orvane
    }

## Textos de reserva do assistente

ai-breakdown-encouragement-fallback = Foque só no primeiro passo de 2 minutos. Você não precisa terminar tudo hoje.
ai-brain-dump-reason-fallback = Anotado com segurança e organizado para poupar sua energia.
ai-brain-dump-reason-parked = { $reason } (Guardada em Mais tarde para respeitar o limite de Hoje: 3 tarefas / 5,5 horas de foco.)
ai-brain-dump-greeting-fallback = Tudo o que está na sua cabeça foi anotado com segurança. Foque só na pequena parte de Hoje.
ai-brain-dump-reason-chosen = Você escolheu isso.
ai-brain-dump-reason-dated-today-fits = Marcada para hoje, e cabe no plano de hoje.
ai-brain-dump-reason-due-today-fits = Vence hoje. Colocada em Hoje para o prazo ficar à vista.
ai-brain-dump-reason-due-today-full = Vence hoje, mas Hoje já está cheio. Marcada como prioridade no horizonte Em breve.
ai-brain-dump-reason-today-full = Hoje está cheio, então ela espera em Mais tarde.
ai-brain-dump-reason-scheduled = Agendada para { $date }.
ai-brain-dump-reason-kept = Mantida onde você a colocou.
ai-brain-dump-reason-fits = Cabe no plano de hoje.
ai-brain-dump-reason-waits-later = Guardada em Mais tarde até você ter espaço.
ai-brain-dump-greeting-empty = Nada para organizar ainda. Escreva o que estiver na sua cabeça.
ai-brain-dump-greeting-sorted =
    { $items } { $items ->
        [one] item anotado
       *[other] itens anotados
    }. { $today } { $today ->
        [one] tarefa
       *[other] tarefas
    } em Hoje (cerca de { $minutes } min); o resto está agendado ou guardado em Mais tarde.
ai-trim-reason-pinned = Fixada em Hoje — prioridade protegida.
ai-trim-reason-urgent = Prazo fixo em menos de { $hours } h — protegida em Hoje.
ai-trim-reason-model-fallback = Equilibrada para manter Hoje sustentável.
ai-trim-reason-not-mentioned = Mantida em Hoje dentro do plano.
ai-trim-reason-fits = Cabe com folga na sua energia de hoje.
ai-trim-reason-break-down = Tarefa grande: planeje começar hoje por 15 minutos, com um primeiro passo de 2 minutos.
ai-trim-reason-later = Guardada em Mais tarde para poupar sua energia e evitar o esgotamento.
ai-trim-reason-tomorrow = Passada para amanhã para você terminar hoje com calma e sem pressa.
ai-trim-capacity = sua capacidade sustentável de { $minutes } min (com { $calendar } min de compromissos na agenda)
ai-trim-summary-balanced = Seu dia está equilibrado e é possível. Nenhum ajuste necessário!
ai-trim-summary-optional = Seu dia já cabe em { $capacity }, então estas mudanças são opcionais.
ai-trim-summary-trimmed = Reduzido de { $before } min para { $after } min para caber em { $capacity }.
ai-trim-summary-gentle = É mais do que { $capacity }, então uma coisa de cada vez já basta.
ai-trim-summary-leaves = Este plano deixa { $after } min em Hoje. { $gentle }
ai-trim-summary-moved = O que podia mudar foi movido, de { $before } min para { $after } min. O resto está fixado ou é urgente, então fica. { $gentle }
ai-trim-summary-all-protected = Os { $before } min de hoje estão todos fixados ou são urgentes, então ficam. { $gentle }

## Tela de recuperação

vault-reason-device-key-missing =
    { $os ->
        [macos] Este Mac não consegue mais abrir o Orvane sozinho. Isso acontece depois que o sistema operacional foi redefinido, a placa-mãe foi trocada ou um chip de segurança foi redefinido. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las.
        [linux] Este computador não consegue mais abrir o Orvane sozinho. Isso acontece depois que o sistema operacional foi redefinido, a placa-mãe foi trocada ou um chip de segurança foi redefinido. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las.
       *[other] Este PC não consegue mais abrir o Orvane sozinho. Isso acontece depois que o sistema operacional foi redefinido, a placa-mãe foi trocada ou um chip de segurança foi redefinido. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las.
    }
vault-reason-device-unavailable =
    { $os ->
        [macos] Suas Chaves de login não responderam a tempo, então o Orvane não conseguiu abrir suas tarefas sozinho. Isso pode acontecer logo depois de entrar na sessão. Suas tarefas estão seguras — escolha Tentar de novo daqui a pouco, o que costuma funcionar, ou digite o código do seu kit de recuperação para abri-las.
        [linux] Seu chaveiro não respondeu a tempo, então o Orvane não conseguiu abrir suas tarefas sozinho. Isso pode acontecer logo depois de entrar na sessão. Suas tarefas estão seguras — escolha Tentar de novo daqui a pouco, o que costuma funcionar, ou digite o código do seu kit de recuperação para abri-las.
       *[other] O chip de segurança deste PC não respondeu a tempo, então o Orvane não conseguiu abrir suas tarefas sozinho. Isso pode acontecer logo depois de entrar na sessão. Suas tarefas estão seguras — escolha Tentar de novo daqui a pouco, o que costuma funcionar, ou digite o código do seu kit de recuperação para abri-las.
    }
vault-reason-denied = Esta conta não teve permissão para abrir a chave do Orvane. Isso acontece quando você entra com outro usuário ou depois que a senha da sua conta é redefinida. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las.
vault-reason-code-not-accepted = Esse código não abre estas tarefas. Confira se ele é do seu kit de recuperação mais recente e se cada grupo confere. Nada foi alterado.
vault-reason-vault-damaged =
    { $os ->
        [macos] Parte do arquivo de chaves do Orvane está danificada, então este Mac não consegue abrir suas tarefas sozinho. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las, e o Orvane vai reparar o arquivo de chaves.
        [linux] Parte do arquivo de chaves do Orvane está danificada, então este computador não consegue abrir suas tarefas sozinho. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las, e o Orvane vai reparar o arquivo de chaves.
       *[other] Parte do arquivo de chaves do Orvane está danificada, então este PC não consegue abrir suas tarefas sozinho. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las, e o Orvane vai reparar o arquivo de chaves.
    }
vault-reason-vault-missing-backup-copy-found = O arquivo de chaves do Orvane (vault.json) sumiu, mas o Orvane encontrou a cópia de segurança dele. Suas tarefas estão seguras — digite o código do seu kit de recuperação para abri-las, e o Orvane vai colocar o arquivo de chaves de volta.
vault-reason-vault-missing =
    { $os ->
        [macos] O arquivo de chaves do Orvane (vault.json) sumiu, e nenhuma cópia dele foi encontrada. Suas tarefas ainda estão neste Mac, mas continuam trancadas sem esse arquivo, e o código do kit de recuperação só funciona junto com ele. Encontre uma cópia do vault.json, coloque-a de volta na pasta do Orvane e escolha Tentar de novo.
        [linux] O arquivo de chaves do Orvane (vault.json) sumiu, e nenhuma cópia dele foi encontrada. Suas tarefas ainda estão neste computador, mas continuam trancadas sem esse arquivo, e o código do kit de recuperação só funciona junto com ele. Encontre uma cópia do vault.json, coloque-a de volta na pasta do Orvane e escolha Tentar de novo.
       *[other] O arquivo de chaves do Orvane (vault.json) sumiu, e nenhuma cópia dele foi encontrada. Suas tarefas ainda estão neste PC, mas continuam trancadas sem esse arquivo, e o código do kit de recuperação só funciona junto com ele. Encontre uma cópia do vault.json, coloque-a de volta na pasta do Orvane e escolha Tentar de novo.
    }
vault-reason-vault-unreadable =
    { $os ->
        [macos] O arquivo de chaves do Orvane (vault.json) e as cópias dele estão danificados. Suas tarefas ainda estão neste Mac, mas continuam trancadas até uma cópia boa do vault.json voltar. Coloque uma cópia na pasta do Orvane e escolha Tentar de novo.
        [linux] O arquivo de chaves do Orvane (vault.json) e as cópias dele estão danificados. Suas tarefas ainda estão neste computador, mas continuam trancadas até uma cópia boa do vault.json voltar. Coloque uma cópia na pasta do Orvane e escolha Tentar de novo.
       *[other] O arquivo de chaves do Orvane (vault.json) e as cópias dele estão danificados. Suas tarefas ainda estão neste PC, mas continuam trancadas até uma cópia boa do vault.json voltar. Coloque uma cópia na pasta do Orvane e escolha Tentar de novo.
    }
vault-reason-wrong-key = O arquivo de chaves do Orvane (vault.json) não corresponde às suas tarefas: ele pode ter sido danificado ou substituído por outra cópia. Suas tarefas não foram abertas nem alteradas. O código do kit de recuperação não resolve isso — coloque a cópia certa do vault.json de volta na pasta do Orvane e escolha Tentar de novo.
vault-reason-vault-from-newer-version = Estas tarefas foram salvas por uma versão mais nova do Orvane, e esta versão não consegue lê-las. Suas tarefas estão seguras e não foram alteradas. Atualize o Orvane e abra-o de novo.
vault-reason-database-missing-leftover-only = O arquivo da sua lista de tarefas sumiu, e não há backup dele. O Orvane encontrou uma cópia mais antiga e sem criptografia das suas tarefas, de antes de elas serem criptografadas. Criptografe essa cópia para recuperar essas tarefas (o que você mudou depois vai faltar) ou comece com uma lista vazia.
vault-reason-database-missing =
    { $backups ->
        [one] O arquivo da sua lista de tarefas sumiu, mas o Orvane tem { $backups } backup dele. Você não precisa do seu kit de recuperação para isso. Restaure um backup para recuperar suas tarefas ou comece com uma lista vazia (os backups são mantidos).
       *[other] O arquivo da sua lista de tarefas sumiu, mas o Orvane tem { $backups } backups dele. Você não precisa do seu kit de recuperação para isso. Restaure um backup para recuperar suas tarefas ou comece com uma lista vazia (os backups são mantidos).
    }
vault-reason-database-missing-and-leftover =
    { $backups ->
        [one] O arquivo da sua lista de tarefas sumiu, mas o Orvane tem { $backups } backup dele. Você não precisa do seu kit de recuperação para isso. Restaure um backup para recuperar suas tarefas ou comece com uma lista vazia (os backups são mantidos). O Orvane também encontrou uma cópia mais antiga e não criptografada das suas tarefas, que ele pode criptografar no lugar.
       *[other] O arquivo da sua lista de tarefas sumiu, mas o Orvane tem { $backups } backups dele. Você não precisa do seu kit de recuperação para isso. Restaure um backup para recuperar suas tarefas ou comece com uma lista vazia (os backups são mantidos). O Orvane também encontrou uma cópia mais antiga e não criptografada das suas tarefas, que ele pode criptografar no lugar.
    }
vault-reason-database-from-newer-version = Estes dados foram salvos por um Orvane mais novo. Instale a versão mais recente para abri-los.
vault-reason-only-backups-found =
    { $os ->
        [macos] Só restaram os backups do Orvane neste Mac: a lista de tarefas e o arquivo de chaves dela sumiram. As tarefas dos backups estão seguras — digite o código do seu kit de recuperação, e o Orvane vai restaurar o backup mais recente que funcione.
        [linux] Só restaram os backups do Orvane neste computador: a lista de tarefas e o arquivo de chaves dela sumiram. As tarefas dos backups estão seguras — digite o código do seu kit de recuperação, e o Orvane vai restaurar o backup mais recente que funcione.
       *[other] Só restaram os backups do Orvane neste PC: a lista de tarefas e o arquivo de chaves dela sumiram. As tarefas dos backups estão seguras — digite o código do seu kit de recuperação, e o Orvane vai restaurar o backup mais recente que funcione.
    }
vault-reason-backups-without-key-file = O Orvane encontrou backups das suas tarefas, mas não o arquivo de chaves que os abre. Se você tiver uma cópia do vault.json (no OneDrive, no Histórico de Arquivos, num pen drive), coloque-a de volta na pasta do Orvane e escolha Tentar de novo. Ou recomece do zero — seus backups antigos serão guardados à parte.
vault-reason-backups-without-key-file-named = O Orvane encontrou backups das suas tarefas, mas não o arquivo de chaves que os abre. Se você tiver uma cópia do vault.json (no OneDrive, no Histórico de Arquivos, num pen drive), coloque-a de volta na pasta { $folder } e escolha Tentar de novo. Ou recomece do zero — seus backups antigos serão guardados à parte.
vault-corrupt-chosen-backup-failed = O backup que você escolheu não passou na verificação do Orvane, então nada foi alterado. O Orvane deixou o arquivo danificado onde está e não apagou nada. Escolha outro backup ou deixe o Orvane escolher o mais recente que funcione.
vault-corrupt-with-backups = Seu banco de tarefas está danificado, e o Orvane não conseguiu substituí-lo por um backup. O Orvane deixou o arquivo danificado onde está e não apagou nada. Escolha um backup para restaurar. Suas mudanças mais recentes podem não estar nele.
vault-corrupt-no-backups =
    { $os ->
        [macos] Seu banco de dados de tarefas está danificado, e o Orvane não conseguiu substituí-lo por um backup. O Orvane deixou o arquivo danificado onde está e não apagou nada. Não há nenhum backup neste Mac para restaurar. Se você tiver uma cópia da pasta do Orvane (em uma pasta na nuvem, em um pendrive ou em outro Mac), coloque o orvane.db dela de volta e tente de novo.
        [linux] Seu banco de dados de tarefas está danificado, e o Orvane não conseguiu substituí-lo por um backup. O Orvane deixou o arquivo danificado onde está e não apagou nada. Não há nenhum backup neste computador para restaurar. Se você tiver uma cópia da pasta do Orvane (em uma pasta na nuvem, em um pendrive ou em outro computador), coloque o orvane.db dela de volta e tente de novo.
       *[other] Seu banco de dados de tarefas está danificado, e o Orvane não conseguiu substituí-lo por um backup. O Orvane deixou o arquivo danificado onde está e não apagou nada. Não há nenhum backup neste PC para restaurar. Se você tiver uma cópia da pasta do Orvane (em uma pasta na nuvem, em um pendrive ou em outro PC), coloque o orvane.db dela de volta e tente de novo.
    }
vault-failure-platform-not-supported = Esta versão do Orvane guarda suas chaves de criptografia com o sistema operacional, e este ainda não é compatível.

## Uma etapa da inicialização que falhou

vault-failure = O Orvane não conseguiu { $step } porque { $why }. Suas tarefas não foram alteradas.
vault-failure-step =
    { $step ->
        [save-the-vault] salvar o cofre
        [save-the-vault-backup] salvar o backup do cofre
        [encrypt-your-tasks] criptografar suas tarefas
        [set-aside-the-old-migration] deixar de lado a migração antiga
        [read-the-old-database] ler o banco de dados antigo
        [open-the-restored-backup] abrir o backup restaurado
        [keep-your-old-backups-aside] guardar à parte seus backups antigos
        [find-the-unlocked-vault] encontrar o cofre desbloqueado
        [create-the-backups-folder] criar a pasta de backups
        [set-aside-the-damaged-database] deixar de lado o banco de dados danificado
        [read-the-vault] ler o cofre
        [read-the-vault-backup] ler o backup do cofre
        [read-the-database] ler o banco de dados
        [put-the-backup-in-place] colocar o backup no lugar
        [protect-a-new-key] proteger uma nova chave
        [list-the-backups] listar os backups
        [finish-erasing-your-data] terminar de apagar seus dados
        [find-its-data-folder] encontrar sua pasta de dados
        [create-the-recovery-kit] criar o kit de recuperação
        [create-the-database] criar o banco de dados
        [create-its-data-folder] criar sua pasta de dados
        [create-a-new-key] criar uma nova chave
        [create-a-new-database] criar um novo banco de dados
        [open-the-encrypted-database] abrir o banco de dados criptografado
        [move-your-tasks] mover suas tarefas
       *[open-your-tasks] abrir suas tarefas
    }
vault-failure-why-disk-full = o disco está cheio. Libere espaço e escolha Tentar de novo
vault-failure-why-file-locked-move = outro programa está usando seu arquivo de tarefas antigo (muitas vezes um Orvane antigo ainda aberto na área de notificação). Feche a outra janela do Orvane e escolha Tentar de novo
vault-failure-why-file-locked = outro programa (muitas vezes um antivírus ou um app de sincronização) está usando os arquivos do Orvane. Espere um pouco e escolha Tentar de novo
vault-failure-why-no-permission = o sistema operacional negou o acesso aos arquivos do Orvane. Confira se sua conta é dona da pasta do Orvane e pode ler e gravar nela, e escolha Tentar de novo
vault-failure-why-no-device-protector =
    { $os ->
        [windows] o Orvane não conseguiu proteger uma chave nova neste PC. Tente de novo ou reinicie seu PC antes
        [macos] o Orvane não conseguiu proteger uma chave nova neste Mac. Tente de novo ou reinicie seu Mac antes
       *[other] o Orvane não conseguiu proteger uma chave nova neste computador. Tente de novo ou reinicie seu computador antes
    }
vault-failure-why-key-folder-open = a pasta que guarda a chave deste computador, { $folder }, está aberta a outros usuários, que podem ter colocado nela uma chave deles ou lido a que está lá. Se ninguém mais pôde fazer isso, deixe a pasta privada com o comando chmod 700 "{ $folder }" em um terminal e escolha Tentar de novo; se alguém pôde, mova a pasta para outro lugar e escolha Tentar de novo
vault-failure-why-conflict = foram encontradas duas cópias antigas das suas tarefas. Nada foi alterado
vault-failure-why-io =
    { $os ->
        [windows] algo deu errado ao ler os arquivos do Orvane. Tente de novo; se continuar acontecendo, reinicie seu PC
        [macos] algo deu errado ao ler os arquivos do Orvane. Tente de novo; se continuar acontecendo, reinicie seu Mac
       *[other] algo deu errado ao ler os arquivos do Orvane. Tente de novo; se continuar acontecendo, reinicie seu computador
    }

## Palavras de confirmação

confirm-word-erase = APAGAR
confirm-word-rotate = RENOVAR

## Nomes de arquivo e de listas

file-name-export = Exportação do Orvane { $date }
file-name-recovery-kit = Kit de recuperação do Orvane
file-name-unknown = o arquivo
list-inbox-name = Caixa de entrada
