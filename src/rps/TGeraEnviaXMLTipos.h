#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The values the generation steps hand to a front end (the "Gerar o Arquivo
// XML" screen or the command line), which shows or prints them.

// One row of the summary of movements to be written.
struct TResumoMovimento {
    int Imagem = -1; // icon index 0-3 (A, E, I, V); -1 on the "TOTAL" row
    QString TipoMovimento_ID; // "" on the "TOTAL" row
    QString Descricao; // the kind's description, or "TOTAL"
    int Quantidade = 0;
};

// The generation settings of the options row.
struct TGeraEnviaXMLOpcoes {
    QString PastaXML; // last output folder
    bool AbrirPTA = false; // "Abrir PTA para envio após a geração"
    bool ValidaXMLGeracao = false; // "Validar estrutura do XML gerado"
    QString PastaPTA; // folder of the regulator's PTA program
    bool GerarSemValidar = false; // GERAR_XML_SEM_VALIDAR is exactly "S"
};

// A message for the user: a box with a title in the GUI, lines on the
// console. Line breaks inside Texto are CR LF.
struct TMensagemGeracao {
    enum class TIcone { Aviso, Informacao };
    QString Titulo;
    QString Texto;
    TIcone Icone = TIcone::Aviso;
};

// How the movement validation went before generation.
enum class TValidacaoGeracao {
    Aprovada, // ran and found no error (warnings allowed)
    Dispensada // not run: the option GERAR_XML_SEM_VALIDAR or the user's choice
};

// What the front end does with the PTA program after generation.
struct TPTADecisao {
    enum class TAcao {
        Executar, // start Programa with Argumentos in PastaTrabalho (QProcess, an argument list)
        AbrirNoDesktop, // a "PTA.exe": opened through the system's handler for it
        NaoEncontrado // nothing to start: show Mensagem
    };
    TAcao Acao = TAcao::NaoEncontrado;
    // The program file found, or the one looked for (PastaPTA + "/PTA.exe").
    QString Caminho;
    QString Programa;
    QStringList Argumentos;
    QString PastaTrabalho;
    TMensagemGeracao Mensagem;
};

// The outcome of one generation request.
struct TGeracaoResultado {
    enum class TSituacao {
        PastaNaoInformada, // nothing done; Mensagens holds the folder message
        PastaNaoEncontrada, // nothing done; Mensagens holds the folder message
        Gerado // the writer ran (Arquivos may be empty) and the options were saved
    };
    TSituacao Situacao = TSituacao::PastaNaoInformada;
    // In the order a user should see them.
    QList<TMensagemGeracao> Mensagens;
    QStringList Arquivos;
};
