### Uma mensagem por código de erro: "error-" e o código em minúsculas com hifens.

-passphrase-guidance = Use pelo menos 12 caracteres. Algumas palavras sem relação entre si são fáceis de lembrar e difíceis de adivinhar, como “rio lâmpada laranja 42”. O Orvane não consegue recuperar uma frase secreta esquecida, então guarde-a em um lugar seguro.

## Geral

error-not-found = Não dá mais para fazer isso: o que seria alterado não existe mais. Nada foi alterado.
error-unknown = Algo deu errado ({ $code }).

## Tarefas, listas, importações e área de trabalho

error-task-needs-title = Uma nova tarefa precisa de um título.
error-recurrence-out-of-range = Um valor da repetição está fora do intervalo: intervalos a partir de 1, dias da semana de 1 (segunda-feira) a 7, meses de 1 a 12, dias do mês de 1 a 31 ou -1 para o último.
error-task-time-invalid = Não foi possível ler esse horário. Escolha-o no campo de horário.
error-task-not-found = Tarefa não encontrada.
error-list-icon-not-emoji = O ícone de uma lista precisa ser um único emoji.
error-import-too-big = Esse arquivo passa de { $mb } MB, grande demais para ser uma exportação de tarefas.
error-import-file-unreadable = O Orvane não conseguiu ler esse arquivo, então nada foi importado. ({ $detail })
error-import-csv-unreadable = O Orvane não conseguiu ler esse arquivo CSV, então nada foi importado. ({ $detail })
error-import-json-unreadable = Esse arquivo não é um JSON que o Orvane consiga ler, então nada foi importado. ({ $detail })
error-import-wrong-format = O Orvane não consegue ler isso como { $format }, então nada foi importado. ({ $detail })
error-import-no-title-column = O Orvane precisa de uma coluna com os títulos das tarefas, como “Título” ou “Tarefa”. Nada foi importado. As colunas deste arquivo são: { $headers }
error-import-bad-date = O Orvane não conseguiu ler a data “{ $value }”, então nada foi importado. ({ $detail })
error-import-failed = A importação não funcionou, então nada foi importado. ({ $detail })
error-calendar-too-big = Esse arquivo passa de { $mb } MB, grande demais para ser um calendário.
error-calendar-no-busy-times = O Orvane não encontrou horários ocupados nos eventos desse arquivo, então seu calendário continua como estava. Eventos de dia inteiro e livres não contam, e os que se repetem só contam de uma semana atrás até 90 dias à frente.
error-calendar-no-events = Esse arquivo não tem eventos, então seu calendário continua como estava.
error-draft-too-long = Este rascunho é longo demais para ser guardado. Encurte-o e tente de novo.
error-notes-too-long = As notas podem ter no máximo 100.000 caracteres. Encurte-as e salve de novo.
error-too-many-aisles = São corredores demais. Use no máximo 30.
error-title-too-long = Um título pode ter no máximo 10.000 caracteres. Passe o resto para as notas e salve de novo.
error-step-too-long = Uma etapa pode ter no máximo 10.000 caracteres. Passe o resto para as notas da tarefa e salve de novo.
error-list-name-too-long = O nome de uma lista pode ter no máximo 1.000 caracteres. Encurte-o e salve de novo.
error-group-name-too-long = O nome de um grupo pode ter no máximo 1.000 caracteres. Encurte-o e salve de novo.
error-no-webview-profile = O perfil de navegador do aplicativo não foi encontrado.
error-local-copy-not-recorded = Não foi possível registrar a cópia local. Tente de novo.
error-sandbox-refused = Isso não é permitido no ambiente de testes para desenvolvedores.
error-no-sign-up-page = A página de cadastro não está disponível agora.
error-feedback-unavailable = O formulário de feedback ainda não está disponível. Escreva para { $email }.
error-only-https = Só é possível abrir páginas https.
error-browser-windows-error = O Orvane não conseguiu abrir seu navegador (erro do Windows { $error }). Verifique se há um navegador padrão definido.
error-browser-not-opened = Não foi possível abrir o navegador.
error-browser-opener-missing = Não foi possível abrir o navegador porque { $opener } não foi encontrado.
error-browser-failed = Não foi possível abrir o navegador: { $reason }
error-browser-no-default = Nenhum navegador padrão está definido. Escolha um nas configurações do sistema e tente de novo.
error-claude-not-opened = O Orvane não conseguiu abrir o app do Claude. Verifique se o Claude está instalado ou salve a habilidade como arquivo.
error-login-item-failed = Não foi possível alterar a abertura ao iniciar a sessão (código { $code }).
error-missing-db-choice = Escolha "restore", "start_empty" ou "from_leftover".

## Kit de recuperação

error-kit-format-html = O kit de recuperação é salvo como página da web (html).
error-kit-already-saved = Este kit já foi salvo. Para ter outra cópia, copie esse arquivo para um pen drive ou uma pasta na nuvem.
error-kit-folder-refused =
    { $os ->
        [macos] O Orvane não pode salvar o kit aí. Escolha uma pasta neste Mac ou em um pendrive.
        [linux] O Orvane não pode salvar o kit aí. Escolha uma pasta neste computador ou em um pendrive.
       *[other] O Orvane não pode salvar o kit aí. Escolha uma pasta neste PC ou em um pendrive.
    }
error-kit-not-shown = Mostre seu kit de recuperação primeiro.
error-kit-key-file-not-saved = O Orvane não conseguiu salvar o arquivo de chaves. Nada mudou; tente de novo.
error-kit-code-not-created = O Orvane não conseguiu criar um código novo.
error-kit-not-created = O Orvane não conseguiu criar um kit de recuperação novo.
error-kit-qr-not-drawn = O Orvane não conseguiu desenhar o código QR.
error-kit-not-saved-there = O Orvane não conseguiu salvar o kit aí. Tente outra pasta.
error-kit-wrong-group = Ainda não é isso. Confira os 4 últimos caracteres do seu kit e tente de novo.
error-kit-malformed-group = Digite os 4 caracteres do último grupo do seu kit.
error-kit-create-first = Primeiro crie seu kit de recuperação.
error-kit-cant-check = O Orvane não consegue verificar este kit. Crie um kit novo para proteger suas tarefas.
error-not-a-kit-code = Isso não parece um código de kit de recuperação. Confira cada grupo de quatro caracteres.
error-wrong-kit-code = Esse código não desbloqueia estas tarefas.
error-restore-needs-kit-code = Suas tarefas estão bloqueadas, então o Orvane confirma que é você antes de restaurar um backup. Digite o código do seu kit de recuperação e depois restaure.

## Novas chaves e vinculação

error-keys-not-saved = Não foi possível salvar as novas chaves. Suas chaves antigas continuam funcionando.
error-keys-no-device =
    { $os ->
        [macos] Este Mac não conseguiu guardar as novas chaves do Orvane, então nada mudou. Suas chaves atuais continuam funcionando.
        [linux] Este computador não conseguiu guardar as novas chaves do Orvane, então nada mudou. Suas chaves atuais continuam funcionando.
       *[other] Este PC não conseguiu guardar as novas chaves do Orvane, então nada mudou. Suas chaves atuais continuam funcionando.
    }
error-keys-not-confirmed = As novas chaves não foram confirmadas, então nada foi alterado.
error-keys-unreadable = Não foi possível ler suas chaves atuais. Nada foi alterado.
error-keys-not-wrapped = Não foi possível proteger as novas chaves. Nada foi alterado.
error-keys-just-rotated = Suas chaves acabaram de ser renovadas. Você pode renová-las de novo em alguns minutos.
error-keys-not-created = Não foi possível criar novas chaves. Tente de novo.
error-keys-rotate-sync-on = O Orvane não pode trocar suas chaves em um dispositivo que já sincronizou com sua conta (Configurações › Sincronização): seus outros dispositivos perderiam o acesso às suas tarefas.
error-link-bad-recovery-entry = Não foi possível usar o kit de recuperação da sua conta neste dispositivo. Nada mudou; tente vincular de novo.

## Apagar

error-erase-not-confirmed = Digite { confirm-word-erase } para confirmar.
error-erase-wrong-folder = O Orvane só apaga a própria pasta de dados.
error-icloud-still-downloading = O iCloud ainda está baixando seus dados. Espere terminar e tente de novo.
error-sync-waits-for-backup = Seu backup do iCloud Drive ainda está sendo baixado. Restaure-o primeiro ou adicione algo aqui para seguir sem ele.
error-erase-already-erasing = O Orvane já está apagando seus dados.
error-erase-could-not-start = O Orvane não conseguiu começar a apagar ({ $reason }). Nada foi excluído; o Orvane vai reiniciar.

## Windows Hello, bloqueio do aplicativo e tarefas bloqueadas

error-hello-canceled =
    { $auth ->
        [touch_id] O Touch ID foi cancelado.
        [mac_password] O pedido de senha foi cancelado.
       *[windows_hello] O Windows Hello foi cancelado.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] O Touch ID não conseguiu confirmar que é você. Tente de novo ou use o código do seu kit de recuperação.
        [mac_password] A senha do seu Mac não conseguiu confirmar que é você. Tente de novo ou use o código do seu kit de recuperação.
       *[windows_hello] O Windows Hello não conseguiu confirmar que é você. Tente de novo ou use o código do seu kit de recuperação.
    }
error-hello-busy =
    { $auth ->
        [touch_id] O Touch ID está ocupado. Tente de novo daqui a pouco.
        [mac_password] Outro pedido de senha está aberto. Conclua-o e tente de novo.
       *[windows_hello] O Windows Hello está ocupado. Tente de novo daqui a pouco.
    }
error-hello-failed =
    { $auth ->
        [touch_id] O Touch ID não funcionou. Tente de novo.
        [mac_password] A verificação da senha não funcionou. Tente de novo.
       *[windows_hello] O Windows Hello não funcionou. Tente de novo.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] O Touch ID não está configurado para sua conta. Adicione uma digital em Ajustes do Sistema → Touch ID e Senha.
        [mac_password] Sua conta não tem senha para confirmar. Defina uma em Ajustes do Sistema → Usuários e Grupos.
       *[windows_hello] O Windows Hello não está configurado para sua conta. Adicione um PIN, seu rosto ou uma digital em Configurações do Windows → Contas → Opções de entrada.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] O Touch ID foi desativado neste Mac pela sua organização.
        [mac_password] A confirmação por senha foi desativada neste Mac pela sua organização.
       *[windows_hello] O Windows Hello foi desativado neste PC pela sua organização.
    }
error-hello-not-on-pc = Este PC não pode usar o Windows Hello. Use um código de acesso.
error-hello-only-on-windows = O Windows Hello só está disponível no Windows. Use um código de acesso.
error-hello-no-answer =
    { $auth ->
        [touch_id] O Touch ID não respondeu. Tente de novo daqui a pouco ou use o código do seu kit de recuperação.
        [mac_password] O pedido de senha não respondeu. Tente de novo daqui a pouco ou use o código do seu kit de recuperação.
       *[windows_hello] O Windows Hello não respondeu. Tente de novo daqui a pouco ou use o código do seu kit de recuperação.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] O Touch ID não está configurado. Crie um código de acesso do Orvane (Configurações › Privacidade e criptografia).
        [mac_password] A senha do seu Mac não pode ser usada. Crie um código de acesso do Orvane (Configurações › Privacidade e criptografia).
       *[windows_hello] O Windows Hello não está configurado. Crie um código de acesso do Orvane (Configurações › Privacidade e criptografia).
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Primeiro configure o Touch ID nos Ajustes do Sistema ou crie um código de acesso do Orvane em Configurações › Privacidade e criptografia: uma tarefa bloqueada só abre com um deles.
        [mac_password] Primeiro defina uma senha do Mac nos Ajustes do Sistema ou crie um código de acesso do Orvane em Configurações › Privacidade e criptografia: uma tarefa bloqueada só abre com um deles.
       *[windows_hello] Primeiro configure o Windows Hello (um PIN basta) nas Configurações do Windows ou crie um código de acesso do Orvane em Configurações › Privacidade e criptografia: uma tarefa bloqueada só abre com um deles.
    }
error-app-lock-idle-choice = Escolha 1, 5, 15 ou 60 minutos, ou nunca.
error-app-lock-mode-choice = Escolha "hello" ou "off".
error-unlock-with-hello =
    { $auth ->
        [touch_id] Desbloqueie com o Touch ID ou use o código do seu kit de recuperação.
        [mac_password] Desbloqueie com a senha do seu Mac ou use o código do seu kit de recuperação.
       *[windows_hello] Desbloqueie com o Windows Hello ou use o código do seu kit de recuperação.
    }
error-app-lock-off = Primeiro ative o bloqueio do app nas Configurações.

## Código de acesso

error-passcode-too-long = Use no máximo 128 caracteres.
error-pin-too-short = Um PIN precisa de pelo menos 6 dígitos.
error-password-too-short = Uma senha precisa de pelo menos 8 caracteres.
error-password-too-simple = Use pelo menos 4 caracteres diferentes.
error-passcode-not-saved = Não foi possível salvar o código de acesso. Tente de novo.
error-passcode-unreadable = Não foi possível ler o código de acesso salvo. Desbloqueie com o código do seu kit de recuperação e defina um novo.
error-passcode-not-set =
    { $os ->
        [macos] Nenhum código de acesso está definido neste Mac.
        [linux] Nenhum código de acesso está definido neste computador.
       *[other] Nenhum código de acesso está definido neste PC.
    }
error-passcode-paused =
    { $auth ->
        [touch_id] O código de acesso está pausado após 10 tentativas erradas. Use o Touch ID ou o código do seu kit de recuperação; depois o código de acesso volta a funcionar.
        [mac_password] O código de acesso está pausado após 10 tentativas erradas. Use a senha do seu Mac ou o código do seu kit de recuperação; depois o código de acesso volta a funcionar.
       *[windows_hello] O código de acesso está pausado após 10 tentativas erradas. Use o Windows Hello ou o código do seu kit de recuperação; depois o código de acesso volta a funcionar.
    }
error-passcode-wait =
    { $seconds ->
        [one] Tentativas erradas demais. Tente de novo em { $seconds } segundo.
       *[other] Tentativas erradas demais. Tente de novo em { $seconds } segundos.
    }
error-passcode-wrong =
    { $show_left ->
        [yes]
            { $show_wait ->
                [yes]
                    { $left ->
                        [one] Esse código de acesso não está certo. Resta { $left } tentativa. Tente de novo em { $wait } { $wait ->
                            [one] segundo
                           *[other] segundos
                        }.
                       *[other] Esse código de acesso não está certo. Restam { $left } tentativas. Tente de novo em { $wait } { $wait ->
                            [one] segundo
                           *[other] segundos
                        }.
                    }
               *[no]
                    { $left ->
                        [one] Esse código de acesso não está certo. Resta { $left } tentativa.
                       *[other] Esse código de acesso não está certo. Restam { $left } tentativas.
                    }
            }
       *[no]
            { $show_wait ->
                [yes]
                    { $wait ->
                        [one] Esse código de acesso não está certo. Tente de novo em { $wait } segundo.
                       *[other] Esse código de acesso não está certo. Tente de novo em { $wait } segundos.
                    }
               *[no] Esse código de acesso não está certo.
            }
    }
error-passcode-proof-needed = Primeiro confirme que é você: Windows Hello, seu código de acesso atual ou o código do seu kit de recuperação.
error-passcode-kit-code-needed = Há um bloqueio ativo: digite o código do seu kit de recuperação para criar um código de acesso.
error-passcode-still-needed = Sem o Windows Hello, o código de acesso é o único jeito de abrir seus bloqueios. Primeiro desative o bloqueio do app e desbloqueie suas tarefas bloqueadas.
error-lock-method-choice = Escolha "hello" ou "passcode".
error-passcode-create-first = Primeiro crie um código de acesso.

## Exportações e arquivos de exportação criptografados

error-passphrase-empty = Digite uma frase secreta. { -passphrase-guidance }
error-passphrase-too-short = Essa frase secreta é curta demais ({ $chars } de { $min } caracteres). { -passphrase-guidance }
error-passphrase-too-long = Essa frase secreta tem mais de { $max } caracteres. Use uma mais curta.
error-passphrase-repeats = Essa frase secreta repete os mesmos poucos caracteres, então é fácil de adivinhar. { -passphrase-guidance }
error-export-locked-needs-you = { $why } Sua exportação inclui tarefas bloqueadas, então o Orvane confirma primeiro que é você. Nada foi salvo.
error-export-keys-locked = A exportação não pode ser criptografada enquanto suas chaves estiverem bloqueadas. Primeiro desbloqueie o Orvane.
error-export-protection-choice = Escolha como proteger esta exportação.
error-export-not-built = Não foi possível montar a exportação. Nada foi salvo.
error-export-csv-not-built = Não foi possível montar a exportação CSV. Nada foi salvo.
error-export-json-not-built = Não foi possível montar a exportação JSON. Nada foi salvo.
error-export-needs-confirmation = Este arquivo não está criptografado. Confirme que você quer uma cópia sem criptografia e exporte de novo. Nada foi salvo.
error-export-not-read =
    { $what ->
        [tasks] O Orvane não conseguiu ler suas tarefas para a exportação.
        [lists] O Orvane não conseguiu ler suas listas para a exportação.
        [tags] O Orvane não conseguiu ler suas etiquetas para a exportação.
        [shared_lists] O Orvane não conseguiu ler suas listas compartilhadas para a exportação.
       *[history] O Orvane não conseguiu ler seu histórico para a exportação.
    }
error-file-not-read = O Orvane não conseguiu ler { $file }.
error-file-not-saved =
    { $reason ->
        [permission] O Orvane não conseguiu salvar { $file } (sem permissão para gravar aí). Tente outra pasta.
        [gone] O Orvane não conseguiu salvar { $file } (a pasta não existe mais). Tente outra pasta.
        [full] O Orvane não conseguiu salvar { $file } (o disco está cheio). Tente outra pasta.
       *[other] O Orvane não conseguiu salvar { $file } (o disco recusou). Tente outra pasta.
    }
error-open-needs-passphrase = Este arquivo abre com uma frase secreta. Digite-a para continuar.
error-open-wrong-passphrase = Essa frase secreta não abre este arquivo. Confira-a (maiúsculas e espaços contam) e tente de novo.
error-open-other-vault = Este arquivo abre com outro kit de recuperação. Abra-o no Orvane que o criou (ou em um restaurado com o kit de recuperação desse Orvane), ou peça uma cópia salva com uma frase secreta.
error-open-not-orvane = Isso não é um arquivo de exportação do Orvane (.orvane), então o Orvane não pode abri-lo.
error-open-tampered = Este arquivo está danificado ou foi alterado depois de salvo, então o Orvane não vai abri-lo. Nada foi importado.
error-open-too-much-work =
    { $os ->
        [macos] Este arquivo pede mais trabalho de frase secreta do que o Orvane permite neste Mac, então ele não vai abri-lo.
        [linux] Este arquivo pede mais trabalho de frase secreta do que o Orvane permite neste computador, então ele não vai abri-lo.
       *[other] Este arquivo pede mais trabalho de frase secreta do que o Orvane permite neste PC, então ele não vai abri-lo.
    }
error-open-too-big = Esse arquivo passa de { $mb } MB, grande demais para ser uma exportação do Orvane.
error-open-newer = Este arquivo foi criado por um Orvane mais novo. Atualize o Orvane e abra-o de novo.
error-open-passphrase-empty = Digite a frase secreta com que este arquivo foi salvo.
error-open-no-file = Primeiro escolha um arquivo .orvane.

## Atualizações, backups e inicialização

error-update-none-ready = Nenhuma atualização está pronta para instalar.
error-update-install-failed = Não foi possível instalar o Orvane { $version }.
error-backup-not-in-folder = Esse backup não está na pasta de backups do Orvane.
error-restore-not-prepared = A restauração não foi preparada. Escolha o backup de novo.
error-no-data-folder = A pasta de dados do Orvane não foi encontrada.
error-not-started-yet = O Orvane ainda não terminou de iniciar. Tente de novo daqui a pouco.

## Conta

error-sandbox-no-account = Contas não estão disponíveis no ambiente de testes para desenvolvedores.
error-sign-in-wrong-password = Esse e-mail e essa senha não combinam. Confira-os ou entre com um código.
error-sign-in-wrong-code = Esse código não está certo ou expirou.
error-sign-in-too-many-tries = Tentativas demais por enquanto. Espere um minuto e tente de novo.
error-sign-in-code-needed = Foram tentadas senhas erradas demais para este endereço. Por enquanto, entre com um código que enviamos por e-mail.
error-sign-in-code-not-sent = Não foi possível enviar um código: foram pedidos códigos demais para este endereço agora há pouco. Espere alguns minutos e peça de novo. Um computador ou rede que já entrou antes continua entrando com a senha.
error-sign-in-locked =
    { $hours ->
        [0] { $minutes ->
            [0] Tentativas erradas demais para este endereço. Esta forma de entrar está bloqueada por { $minutes } minutos: entre de outro jeito ou tente de novo depois.
            [one] Tentativas erradas demais para este endereço. Esta forma de entrar está bloqueada por um minuto: entre de outro jeito ou tente de novo depois.
           *[other] Tentativas erradas demais para este endereço. Esta forma de entrar está bloqueada por { $minutes } minutos: entre de outro jeito ou tente de novo depois.
        }
        [one] Tentativas erradas demais para este endereço. Esta forma de entrar está bloqueada por uma hora: entre de outro jeito ou tente de novo depois.
       *[other] Tentativas erradas demais para este endereço. Esta forma de entrar está bloqueada por { $hours } horas: entre de outro jeito ou tente de novo depois.
    }
error-sign-in-missing = Primeiro entre na sua conta.
error-account-not-in-country = Contas ainda não estão disponíveis no seu país.
error-account-unreachable = O Orvane não conseguiu acessar sua conta ({ $status }). Verifique sua conexão e tente de novo.
error-password-pwned = Essa senha já apareceu em vazamentos de dados conhecidos, então é fácil de adivinhar. Escolha outra.
error-password-too-short-account = Escolha uma senha mais longa: pelo menos 8 caracteres.
error-password-weak = Esta senha é fácil demais de adivinhar. Escolha uma mais longa.
error-account-not-configured = Contas não estão configuradas nesta versão do Orvane.
error-account-no-session = Você saiu da sua conta. Entre de novo.
error-delete-account-email = Digite o e-mail da sua conta para confirmar.
error-delete-account-proof = Digite sua senha, ou um código que enviamos por e-mail, para sabermos que é você.
error-password-proof-expired = Passou tempo demais desde que você confirmou que era você. Entre de novo com um código enviado por e-mail e escolha sua nova senha logo em seguida.
error-account-country = Escolha seu país.
error-page-not-openable = Não foi possível abrir essa página.

## Configurações

error-shortcut-invalid = "{ $shortcut }" não é um atalho que o Orvane possa usar.
error-shortcut-taken = { $shortcut } já é usado por outro app.
error-shortcut-unsupported = Esta área de trabalho não deixa os programas definirem um atalho que funcione em qualquer lugar. Adicione { $shortcut } nas configurações de teclado da sua área de trabalho, com o comando orvane-todo --action new-task.
error-time-zone-unknown = Fuso horário desconhecido "{ $zone }".
error-update-refused = As configurações não foram alteradas.

## Sincronização

error-sync-quota = Sua conta chegou ao limite de sincronização, então as novas alterações ficam neste dispositivo por enquanto.
error-sync-refused = O serviço de sincronização recusou a alteração.
error-sync-server = O servidor de sincronização não conseguiu responder. Suas alterações estão salvas aqui e serão enviadas quando ele voltar.
error-sync-busy = O servidor de sincronização está ocupado com esta conta no momento. Suas alterações estão salvas aqui e serão enviadas em um minuto.
error-sync-malformed = O serviço de sincronização enviou algo que o Orvane não consegue ler.
error-sync-key-mismatch = A chave de sincronização deste dispositivo não corresponde à sua conta. Vincule-o de novo.
error-sync-key-missing = Este dispositivo ainda não tem chave de sincronização. Vincule-o à sua conta.
error-sync-local = Não foi possível preparar suas alterações para sincronizar. O Orvane vai tentar de novo.
error-sync-own-device = Você não pode remover o dispositivo que está usando.
error-sync-this-device-removed = Este dispositivo foi removido da sua conta em outro dispositivo. Para sincronizá-lo de novo, entre novamente e depois vincule-o outra vez à sua conta.
error-conflict-resolution = Não foi possível resolver esse conflito. Tente de novo.
error-sync-link-failed = Não bateu três vezes, então o Orvane parou. Tente de novo para receber um novo código.
error-sync-link-expired = Esse código expirou. Tente de novo para receber um novo.
error-sync-link-refused = Seu outro dispositivo disse que não era ele. Tente de novo se era.
error-sync-link-bad-code = Digite os oito dígitos mostrados no novo dispositivo.
error-sync-link-not-pending = Nenhuma vinculação está esperando aprovação.
error-sync-link-bad-kit = Não foi possível ler esse código de kit de recuperação.
error-sync-link-wrong-kit = Esse código de kit de recuperação pertence a outra conta.
error-sync-link-no-account = Sua conta ainda não tem tarefas sincronizadas, então não há nada a que vincular. A sincronização começa sozinha a partir deste dispositivo.
error-notifications-off = As notificações do Orvane estão desativadas. Ative-as nas configurações do sistema.
error-notification-not-shown = Não foi possível mostrar a notificação.
error-notifications-unavailable = As notificações não estão disponíveis nesta área de trabalho: nenhum serviço de notificações responde.
