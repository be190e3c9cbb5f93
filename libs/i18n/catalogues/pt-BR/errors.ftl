### Uma mensagem por código de erro: "error-" e o código em minúsculas com hifens.

-passphrase-guidance = Uma boa frase secreta tem quatro ou mais palavras sem relação entre si que você consiga lembrar.

## Geral

error-not-found = Não dá mais para fazer isso: o que seria alterado não existe mais. Nada foi alterado.
error-unknown = Algo deu errado ({ $code }).

## Tarefas, listas, importações e área de trabalho

error-task-needs-title = Uma nova tarefa precisa de um título.
error-recurrence-out-of-range = Essa repetição está fora do intervalo. Escolha um intervalo de 1 a 365.
error-task-time-invalid = Esse horário não é válido. Use horas e minutos, como 14:30.
error-task-not-found = Tarefa não encontrada.
error-list-icon-not-emoji = O ícone de uma lista precisa ser um único emoji.
error-import-too-big = Este arquivo é grande demais para importar. Arquivos de até { $mb } MB podem ser importados.
error-import-file-unreadable = O Orvane não conseguiu ler esse arquivo, então nada foi importado. ({ $detail })
error-import-csv-unreadable = O Orvane não conseguiu ler esse arquivo CSV, então nada foi importado. ({ $detail })
error-import-json-unreadable = Esse arquivo não é um JSON que o Orvane consiga ler, então nada foi importado. ({ $detail })
error-import-wrong-format = O Orvane não consegue ler isso como { $format }, então nada foi importado. ({ $detail })
error-import-no-title-column = Nenhuma coluna com títulos de tarefas foi encontrada. Colunas do arquivo: { $headers }
error-import-bad-date = O Orvane não conseguiu ler a data “{ $value }”, então nada foi importado. ({ $detail })
error-import-failed = A importação não funcionou, então nada foi importado. ({ $detail })
error-calendar-too-big = Este arquivo de agenda é grande demais. Arquivos de até { $mb } MB podem ser lidos.
error-calendar-no-busy-times = Esta agenda não tem horários ocupados nas próximas semanas.
error-calendar-no-events = Nenhum evento foi encontrado neste arquivo de agenda.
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
error-only-https = Só páginas da web seguras (https) podem ser abertas no navegador.
error-browser-windows-error = Não foi possível abrir o navegador: { $error }
error-browser-not-opened = Não foi possível abrir o navegador.
error-browser-opener-missing = Não foi possível abrir o navegador porque { $opener } não foi encontrado.
error-browser-failed = Não foi possível abrir o navegador: { $reason }
error-browser-no-default = Nenhum navegador padrão está definido. Escolha um nas configurações do sistema e tente de novo.
error-claude-not-opened = Não foi possível abrir o Claude. Confira se ele está instalado e tente de novo.
error-login-item-failed = Não foi possível alterar a abertura ao iniciar a sessão (código { $code }).
error-missing-db-choice = Primeiro escolha o que fazer com a lista de tarefas que sumiu.

## Kit de recuperação

error-kit-format-html = O kit de recuperação é salvo como página da web (html).
error-kit-already-saved = Este kit já foi salvo. Para ter outra cópia, copie esse arquivo para um pen drive ou uma pasta na nuvem.
error-kit-folder-refused =
    { $os ->
        [macos] O kit de recuperação não pode ser salvo na pasta do Orvane. Escolha outro lugar neste Mac ou um pen drive.
        [linux] O kit de recuperação não pode ser salvo na pasta do Orvane. Escolha outro lugar neste computador ou um pen drive.
       *[other] O kit de recuperação não pode ser salvo na pasta do Orvane. Escolha outro lugar neste PC ou um pen drive.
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
error-not-a-kit-code = Isso não é um código de kit de recuperação.
error-wrong-kit-code = Esse código de kit de recuperação não abre estas tarefas.
error-restore-needs-kit-code = Digite o código do seu kit de recuperação para restaurar este backup.

## Novas chaves e vinculação

error-keys-not-saved = Não foi possível salvar as novas chaves. Suas chaves antigas continuam funcionando.
error-keys-no-device =
    { $os ->
        [macos] Não é possível criar novas chaves porque as Chaves deste Mac não estão disponíveis.
        [linux] Não é possível criar novas chaves porque nenhum chaveiro está disponível neste computador.
       *[other] Não é possível criar novas chaves porque o Windows não consegue protegê-las neste PC.
    }
error-keys-not-confirmed = As novas chaves não foram confirmadas, então nada foi alterado.
error-keys-unreadable = Não foi possível ler suas chaves atuais. Nada foi alterado.
error-keys-not-wrapped = Não foi possível proteger as novas chaves. Nada foi alterado.
error-keys-just-rotated = Suas chaves acabaram de ser renovadas. Espere um pouco antes de renová-las de novo.
error-keys-not-created = Não foi possível criar novas chaves. Tente de novo.
error-keys-rotate-sync-on = Desative a sincronização nos seus outros dispositivos antes de renovar suas chaves.
error-link-bad-recovery-entry = Essa entrada do kit de recuperação não serve para vincular este dispositivo.

## Apagar

error-erase-not-confirmed = Digite { confirm-word-erase } para confirmar.
error-erase-wrong-folder = O Orvane só apaga a própria pasta de dados.
error-icloud-still-downloading = O iCloud ainda está baixando seus dados. Espere terminar e tente de novo.
error-sync-waits-for-backup = A sincronização está esperando um backup terminar. Tente de novo daqui a pouco.
error-erase-already-erasing = O Orvane já está apagando seus dados.
error-erase-could-not-start = Não foi possível começar a apagar: { $reason }

## Windows Hello, bloqueio do aplicativo e tarefas bloqueadas

error-hello-canceled =
    { $auth ->
        [touch_id] O Touch ID foi cancelado.
        [mac_password] O pedido de senha foi cancelado.
       *[windows_hello] O Windows Hello foi cancelado.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] O Touch ID não confirmou que é você.
        [mac_password] A senha do seu Mac não foi confirmada.
       *[windows_hello] O Windows Hello não confirmou que é você.
    }
error-hello-busy =
    { $auth ->
        [touch_id] O Touch ID está ocupado com outro pedido. Tente de novo daqui a pouco.
        [mac_password] Há outro pedido de senha aberto. Conclua-o e tente de novo.
       *[windows_hello] O Windows Hello está ocupado com outro pedido. Tente de novo daqui a pouco.
    }
error-hello-failed =
    { $auth ->
        [touch_id] O Touch ID não funcionou. Tente de novo.
        [mac_password] A verificação da senha não funcionou. Tente de novo.
       *[windows_hello] O Windows Hello não funcionou. Tente de novo.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] O Touch ID não está configurado neste Mac. Configure-o nos Ajustes do Sistema ou use um código de acesso.
        [mac_password] Este Mac não tem senha para confirmar. Defina uma nos Ajustes do Sistema ou use um código de acesso.
       *[windows_hello] O Windows Hello não está configurado neste PC. Configure-o nas Configurações do Windows ou use um código de acesso.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] O Touch ID foi desativado pela sua organização. Use um código de acesso.
        [mac_password] A confirmação por senha foi desativada pela sua organização. Use um código de acesso.
       *[windows_hello] O Windows Hello foi desativado pela sua organização. Use um código de acesso.
    }
error-hello-not-on-pc = Este PC não pode usar o Windows Hello. Use um código de acesso.
error-hello-only-on-windows = O Windows Hello só está disponível no Windows. Use um código de acesso.
error-hello-no-answer =
    { $auth ->
        [touch_id] O Touch ID não respondeu. Tente de novo.
        [mac_password] O pedido de senha não respondeu. Tente de novo.
       *[windows_hello] O Windows Hello não respondeu. Tente de novo.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Primeiro confirme com o Touch ID.
        [mac_password] Primeiro confirme com a senha do seu Mac.
       *[windows_hello] Primeiro confirme com o Windows Hello.
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Para bloquear uma tarefa é preciso o Touch ID ou um código de acesso.
        [mac_password] Para bloquear uma tarefa é preciso a senha do seu Mac ou um código de acesso.
       *[windows_hello] Para bloquear uma tarefa é preciso o Windows Hello ou um código de acesso.
    }
error-app-lock-idle-choice = Escolha 1, 5, 15 ou 60 minutos, ou nunca.
error-app-lock-mode-choice = Escolha se o bloqueio do aplicativo fica ativado ou desativado.
error-unlock-with-hello =
    { $auth ->
        [touch_id] Desbloqueie o Orvane com o Touch ID.
        [mac_password] Desbloqueie o Orvane com a senha do seu Mac.
       *[windows_hello] Desbloqueie o Orvane com o Windows Hello.
    }
error-app-lock-off = O bloqueio do aplicativo está desativado.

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
        [touch_id] O código de acesso está pausado depois de 10 tentativas erradas. Desbloqueie com o Touch ID ou com o código do seu kit de recuperação.
        [mac_password] O código de acesso está pausado depois de 10 tentativas erradas. Desbloqueie com a senha do seu Mac ou com o código do seu kit de recuperação.
       *[windows_hello] O código de acesso está pausado depois de 10 tentativas erradas. Desbloqueie com o Windows Hello ou com o código do seu kit de recuperação.
    }
error-passcode-wait =
    { $seconds ->
        [one] Espere { $seconds } segundo antes de tentar de novo.
       *[other] Espere { $seconds } segundos antes de tentar de novo.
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
error-passcode-proof-needed = Confirme que é você antes de alterar o código de acesso.
error-passcode-kit-code-needed = Digite o código do seu kit de recuperação para redefinir o código de acesso.
error-passcode-still-needed = O código de acesso ainda é necessário para desbloquear o Orvane. Primeiro escolha outra forma de desbloquear.
error-lock-method-choice = Escolha o Windows Hello ou um código de acesso.
error-passcode-create-first = Primeiro crie um código de acesso.

## Exportações e arquivos de exportação criptografados

error-passphrase-empty = Digite uma frase secreta para proteger esta exportação.
error-passphrase-too-short = Esta frase secreta tem { $chars } caracteres; use pelo menos { $min }. { -passphrase-guidance }
error-passphrase-too-long = Use uma frase secreta de no máximo { $max } caracteres. { -passphrase-guidance }
error-passphrase-repeats = Esta frase secreta se repete demais. { -passphrase-guidance }
error-export-locked-needs-you = Tarefas bloqueadas só podem ser exportadas depois que você confirmar que é você: { $why }
error-export-keys-locked = A exportação não pode ser criptografada enquanto suas chaves estiverem bloqueadas. Primeiro desbloqueie o Orvane.
error-export-protection-choice = Escolha como proteger esta exportação.
error-export-not-built = Não foi possível montar a exportação. Nada foi salvo.
error-export-csv-not-built = Não foi possível montar a exportação CSV. Nada foi salvo.
error-export-json-not-built = Não foi possível montar a exportação JSON. Nada foi salvo.
error-export-needs-confirmation = Confirme que você quer salvar uma exportação sem criptografia.
error-export-not-read =
    { $what ->
        [lists] Não foi possível ler suas listas para a exportação.
        [tags] Não foi possível ler suas etiquetas para a exportação.
        [shared_lists] Não foi possível ler suas listas compartilhadas para a exportação.
        [history] Não foi possível ler seu histórico para a exportação.
       *[tasks] Não foi possível ler suas tarefas para a exportação.
    }
error-file-not-read = Não foi possível ler { $file }.
error-file-not-saved =
    { $reason ->
        [permission] Não foi possível salvar { $file }: a permissão foi negada. Escolha outra pasta.
        [gone] Não foi possível salvar { $file }: a pasta não existe mais. Escolha outra pasta.
        [full] Não foi possível salvar { $file }: o disco está cheio.
       *[other] Não foi possível salvar { $file }.
    }
error-open-needs-passphrase = Este arquivo abre com uma frase secreta. Digite-a para continuar.
error-open-wrong-passphrase = Essa frase secreta não abre esta exportação.
error-open-other-vault = Este arquivo abre com outro kit de recuperação. Abra-o no Orvane que o criou (ou em um restaurado com o kit de recuperação desse Orvane), ou peça uma cópia salva com uma frase secreta.
error-open-not-orvane = Isso não é um arquivo de exportação do Orvane (.orvane), então o Orvane não pode abri-lo.
error-open-tampered = Esta exportação foi alterada depois de salva, então o Orvane não vai abri-la.
error-open-too-much-work =
    { $os ->
        [macos] Abrir esta exportação exige mais memória do que este Mac consegue liberar agora.
        [linux] Abrir esta exportação exige mais memória do que este computador consegue liberar agora.
       *[other] Abrir esta exportação exige mais memória do que este PC consegue liberar agora.
    }
error-open-too-big = Esta exportação é grande demais para abrir. Arquivos de até { $mb } MB podem ser abertos.
error-open-newer = Esta exportação foi feita por um Orvane mais novo. Atualize o Orvane para abri-la.
error-open-passphrase-empty = Digite a frase secreta com que este arquivo foi salvo.
error-open-no-file = Escolha um arquivo de exportação para abrir.

## Atualizações, backups e inicialização

error-update-none-ready = Nenhuma atualização está pronta para instalar.
error-update-install-failed = Não foi possível instalar a versão { $version }. Tente mais tarde.
error-backup-not-in-folder = Esse backup não está na pasta de backups do Orvane.
error-restore-not-prepared = A restauração não foi preparada. Escolha o backup de novo.
error-no-data-folder = A pasta de dados do Orvane não foi encontrada.
error-not-started-yet = O Orvane ainda não terminou de iniciar. Tente de novo daqui a pouco.

## Conta

error-sandbox-no-account = Contas não estão disponíveis no ambiente de testes para desenvolvedores.
error-sign-in-wrong-password = Esse e-mail e essa senha não conferem.
error-sign-in-wrong-code = Esse código não está certo ou expirou.
error-sign-in-too-many-tries = Tentativas demais. Espere alguns minutos e tente de novo.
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
error-account-unreachable = Não foi possível falar com o serviço de contas (status { $status }). Tente mais tarde.
error-password-pwned = Esta senha apareceu num vazamento de dados. Escolha outra.
error-password-too-short-account = A senha da sua conta precisa de pelo menos 8 caracteres.
error-password-weak = Esta senha é fácil demais de adivinhar. Escolha uma mais longa.
error-account-not-configured = Contas não estão configuradas nesta versão do Orvane.
error-account-no-session = Você saiu da sua conta. Entre de novo.
error-delete-account-email = Digite o e-mail da sua conta para confirmar.
error-delete-account-proof = Confirme que é você antes de excluir sua conta.
error-password-proof-expired = Passou tempo demais desde que você confirmou que era você. Entre de novo com um código enviado por e-mail e escolha sua nova senha logo em seguida.
error-account-country = Escolha seu país.
error-page-not-openable = Não foi possível abrir essa página.

## Configurações

error-shortcut-invalid = "{ $shortcut }" não é um atalho que o Orvane possa usar.
error-shortcut-taken = "{ $shortcut }" já é usado por outro programa.
error-shortcut-unsupported = Esta área de trabalho não deixa os programas definirem um atalho que funcione em qualquer lugar. Adicione { $shortcut } nas configurações de teclado da sua área de trabalho, com o comando orvane-todo --action new-task.
error-time-zone-unknown = "{ $zone }" não é um fuso horário que o Orvane conheça.
error-update-refused = As configurações não foram alteradas.

## Sincronização

error-sync-quota = Seu espaço de sincronização está cheio. Remova tarefas ou histórico antigos e sincronize de novo.
error-sync-refused = O serviço de sincronização recusou a alteração.
error-sync-server = O serviço de sincronização teve um problema. O Orvane vai tentar de novo.
error-sync-malformed = O serviço de sincronização enviou algo que o Orvane não consegue ler.
error-sync-key-mismatch = A chave de sincronização deste dispositivo não corresponde à sua conta. Vincule-o de novo.
error-sync-key-missing = Este dispositivo ainda não tem chave de sincronização. Vincule-o à sua conta.
error-sync-local = Não foi possível preparar suas alterações para sincronizar. O Orvane vai tentar de novo.
error-sync-own-device = Você não pode remover o dispositivo que está usando.
error-sync-this-device-removed = Este dispositivo foi removido da sua conta em outro dispositivo. Para sincronizá-lo de novo, entre novamente e depois vincule-o outra vez à sua conta.
error-conflict-resolution = Não foi possível resolver esse conflito. Tente de novo.
error-sync-link-failed = Não foi possível vincular este dispositivo. Tente de novo.
error-sync-link-expired = Esse código de vinculação expirou. Crie um novo no seu outro dispositivo.
error-sync-link-refused = O outro dispositivo recusou a vinculação.
error-sync-link-bad-code = Esse código de vinculação não está certo.
error-sync-link-not-pending = Nenhuma vinculação está esperando aprovação.
error-sync-link-bad-kit = Não foi possível ler esse código de kit de recuperação.
error-sync-link-wrong-kit = Esse código de kit de recuperação pertence a outra conta.
error-sync-link-no-account = Entre na sua conta antes de vincular este dispositivo.
error-notifications-off = As notificações do Orvane estão desativadas. Ative-as nas configurações do sistema.
error-notification-not-shown = Não foi possível mostrar a notificação.
error-notifications-unavailable = As notificações não estão disponíveis nesta área de trabalho: nenhum serviço de notificações responde.
