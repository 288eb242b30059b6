/*
 * Makes the windows of the monthly filing by name and gives a null pointer for any other name, so
 * that the caller can try elsewhere. Some windows are ready once constructed; the import wizards
 * are moved on with Proximo() until the wanted page, and the error, validation and conflict lists
 * get sample rows built here. The caller owns the window and normally shows it; only the CNES
 * register is shown here already, because its rows are loaded before it is handed over.
 */
#include "TLumoScreenshotFiling.h"

#include <TQBFWMain.h>
#include <cnes/TFrmCNESView.h>
#include <cnes/TfrmCNESImportarView.h>
#include <geracao/TfrmGeraEnviaXML.h>
#include <historico/TfrmRemessaView.h>
#include <importacao/TfrmPropostaMovimentos.h>
#include <importacao/TFrmImportaMovimento.h>
#include <importacao/TFrmImportaMovimentoErro.h>
#include <importacao/TFrmImportaPlano.h>
#include <importacao/TFrmImportaPrestador.h>
#include <importacao/TFrmVisualizarArquivo.h>
#include <importacao/TQBFWFrmImportaErro.h>
#include <validacao/TQBFWFrmValidaXML.h>
#include <validacao/TValidaDadosModel.h>
#include <validacao/TfrmValidaDados.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryFile>

namespace {

// Two errors and one alert, so that the window has both kinds to show. Each message fits its
// sample line, as in the first, where the fourth field ends in a letter.
TQBFWImportaErro ErrosDeExemplo()
{
    TQBFWImportaErro erros;
    erros.AddError(2, QStringLiteral("I;;N;1122233300018X;1234567;3550308;2;CLINICA BOA SAUDE LTDA;C;D;;01/02/2010"),
                   QStringLiteral("CNPJ/CPF inválido, deveria conter somente caracteres numéricos:1122233300018X"));
    erros.AddAlert(5, QStringLiteral("P;11222333000181;1234567;3550308;1;CLINICA COM UM NOME MAIOR QUE O PERMITIDO"),
                   QStringLiteral("O valor informado para o campo  RazaoSocial contém um tamanho maior que o "
                                  "permitido."));
    // The sample line has ten fields, "X" and the digits 1 to 9, which is the count the message
    // gives and none of the four it allows.
    erros.AddError(7, QStringLiteral("X;1;2;3;4;5;6;7;8;9"),
                   QStringLiteral("Layout do arquivo para linha 7 está incorreto. Deveria ter 15, 19, 8 ou 4 "
                                  "campos, contém 10"));
    return erros;
}

// One row of each alert type, an error and a warning.
QList<TValidaDadosLinha> LinhasDeExemplo()
{
    TValidaDadosLinha erro;
    erro.TipoAlerta = TValidaDadosLinha::taErro;
    erro.TipoMovimento = QStringLiteral("Inclusão");
    erro.Erro = QStringLiteral("Lançamento com data de início de prestação de serviço inválida");
    erro.CNES = QStringLiteral("1234567");
    erro.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    erro.Municipio_ID = 3550308;
    // The sample dates break the rule the text states: 01/02/2024 is one day after the last day of
    // the period, 31/01/2024.
    erro.Descricao = QStringLiteral("A Data de início de prestação de serviço (01/02/2024) deve ser menor ou igual "
                                    "ao último dia da competência ativa (31/01/2024)");
    // Starts as a copy, so whatever is not set again below stays as in the error row.
    TValidaDadosLinha aviso = erro;
    aviso.TipoAlerta = TValidaDadosLinha::taAviso;
    aviso.TipoMovimento = QStringLiteral("Exclusão");
    aviso.Erro = QStringLiteral("CNES Não cadastrada na base de dados DATASUS CNES");
    return {erro, aviso};
}

} // namespace

std::unique_ptr<QWidget> TLumoScreenshotFiling::MakeWindow(const QString &name, QWidget *parent)
{
    if (name == QLatin1String("importar-movimento"))
        return std::make_unique<TFrmImportaMovimento>(parent);
    if (name == QLatin1String("importar-movimento-opcoes") || name == QLatin1String("importar-movimento-concluir")) {
        // The pages after the file, reached with the open file as the file.
        auto wizard = std::make_unique<TFrmImportaMovimento>(parent);
        // The first step reaches the file page, and the file must be filled in before the second.
        // "-opcoes" stops after two steps, "-concluir" takes a third.
        wizard->Proximo();
        wizard->EdArquivo()->setText(TQBFWMain::CurrentDatabase());
        wizard->Proximo();
        if (name.endsWith(QLatin1String("concluir")))
            wizard->Proximo();
        return wizard;
    }
    if (name == QLatin1String("importar-prestador"))
        return std::make_unique<TFrmImportaPrestador>(parent);
    if (name == QLatin1String("importar-plano")) {
        auto wizard = std::make_unique<TFrmImportaPlano>(parent);
        wizard->Proximo();
        return wizard;
    }
    if (name == QLatin1String("erros-importacao"))
        return std::make_unique<TQBFWFrmImportaErro>(ErrosDeExemplo(), QStringLiteral("Erros de Importação Movimento"),
                                                     QStringLiteral("/home/usuario/movimento.csv"), parent);
    if (name == QLatin1String("importar-movimento-erro")) {
        TMovimentoXMLErros erros;
        // The two entries differ on purpose: a message of several lines, then a short one with the
        // third field left empty.
        erros.Adicionar(QStringLiteral("I"), QStringLiteral("11222333000181"), QStringLiteral("1234567"),
                        QStringLiteral("Campos chaves duplicados.\r\n\r\nCNPJ/CPF: 11222333000181\r\nCNES: "
                                       "1234567\r\nMunicipio: 3550308"),
                        12);
        erros.Adicionar(QStringLiteral("V"), QStringLiteral("52998224725"), QString(),
                        QStringLiteral("Plano não cadastrado"), 40);
        return std::make_unique<TFrmImportaMovimentoErro>(erros, parent);
    }
    if (name == QLatin1String("visualizar-arquivo")) {
        auto visor = std::make_unique<TFrmVisualizarArquivo>(parent);
        // The suffix makes a path that is not expected to exist, such as "lumo.rpsd.nao-existe",
        // so the viewer is pictured without a file to show.
        visor->Carregar(TQBFWMain::CurrentDatabase() + QStringLiteral(".nao-existe"));
        return visor;
    }
    if (name == QLatin1String("validar-movimento")) {
        auto dialogo = std::make_unique<TfrmValidaDados>(parent);
        // The rows go straight into the model; no validation is started from here.
        dialogo->Model()->SetLinhas(LinhasDeExemplo());
        return dialogo;
    }
    if (name == QLatin1String("gerar-xml"))
        return std::make_unique<TfrmGeraEnviaXML>(parent);
    if (name == QLatin1String("historico-remessas"))
        return std::make_unique<TfrmRemessaView>(parent);
    if (name == QLatin1String("propor-movimentos")) {
        // A network of two providers beside the working file, proposed at once.
        const QString rede = TQBFWMain::CurrentDatabase() + QStringLiteral(".rede-exemplo.txt");
        // A separate file next to the database, for example "lumo.rpsd.rede-exemplo.txt". Truncate
        // drops what an earlier run left, so it holds just these three lines.
        QFile arquivo(rede);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            arquivo.write("P;11444777000161;7654321;3550308;1;HOSPITAL SANTA CLARA LTDA;P;;;;01/02/2010;T;S\r\n"
                          "V;11444777000161;7654321;3550308;RPS;412345678\r\n"
                          "P;52998224725;1111111;3304557;3;JOSE DA SILVA;C;D;;15/01/2010;01/02/2010;P;N\r\n");
        // Closing flushes the buffered lines to disk, which has to happen before Propor() is
        // called on the file.
        arquivo.close();
        auto tela = std::make_unique<TfrmPropostaMovimentos>(parent);
        // Propor() takes no argument, so the path has to be in the field first.
        tela->EdtArquivo()->setText(rede);
        tela->Propor();
        return tela;
    }
    if (name == QLatin1String("validar-xml")) {
        auto dialogo = std::make_unique<TQBFWFrmValidaXML>(parent);
        dialogo->AddListaArquivo({QStringLiteral("/home/usuario/rps/R123455_20240131143000.RPI"),
                                  QStringLiteral("/home/usuario/rps/R123455_20240131143000.RPE")});
        dialogo->AddRPSSchemas(QString());
        return dialogo;
    }
    if (name == QLatin1String("cnes-conflito")) {
        TCNESLinhaConflito manual;
        manual.Tipo = QString::fromLatin1(TCNESLinhaConflito::TipoBanco);
        manual.Registro.CNES = QStringLiteral("1000001");
        manual.Registro.RazaoSocial = QStringLiteral("CLINICA DIGITADA LTDA");
        manual.Registro.CNPJ = QStringLiteral("11222333000181");
        // Copied so that both rows share CNES 1000001 and the CNPJ; only the type and the company
        // name differ, which is the conflict to be pictured.
        TCNESLinhaConflito arquivo = manual;
        arquivo.Tipo = QString::fromLatin1(TCNESLinhaConflito::TipoArquivo);
        arquivo.Registro.RazaoSocial = QStringLiteral("CLINICA DO ARQUIVO DE ATUALIZACAO LTDA");
        return std::make_unique<TfrmCNESImportarView>(QList<TCNESLinhaConflito>{manual, arquivo}, parent);
    }
    if (name == QLatin1String("cnes-cadastro")) {
        // The register as the last update left it, rows loaded.
        auto janela = std::make_unique<TFrmCNESView>(parent);
        // Makes it a window of its own in spite of the parent; set before show(), as changing the
        // flag hides the widget.
        janela->setWindowFlag(Qt::Window);
        janela->resize(1000, 480);
        janela->show();
        // The load is requested and waited for here, so that the caller's picture shows the rows.
        janela->CarregarDados();
        janela->AguardarCarga();
        return janela;
    }
    // Not a failure: the caller goes on to its other names.
    return nullptr;
}
