/*
 * Builds the dialog that edits the backup reminder settings and saves them on OK. The values live
 * in FConfig, loaded once by the constructor; the widgets show them as text. An edit of the check
 * box, the day count or the base date goes to FConfig first, and Mostrar or MostrarDatas then
 * writes the resulting values back to the fields. The folder takes another path: it stays in its
 * field until Salvar copies it to FConfig. OK closes the dialog when Salvar returns true.
 */
#include "TQBFWFrmBackupConfig.h"

#include "base/MVIcons.h"
#include "base/MVWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Used both to write dates and to parse them back, so the two directions must share it. "MM" has
// to stay in capitals: in Qt "mm" means minutes.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// With no focus policy the field is skipped by Tab and by the mouse. The parent owns the returned
// field.
QLineEdit *CampoLeitura(QWidget *parent, const char *name, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaximumWidth(width);
    return edit;
}
} // namespace

// FConfig works on FLib, so FLib has to stay declared before it in the class: members are built in
// the order of declaration.
TQBFWFrmBackupConfig::TQBFWFrmBackupConfig(QWidget *parent)
    : TMVfrmDialogWH(parent), FConfig(FLib)
{
    setWindowTitle(QStringLiteral("Configurações do Backup"));
    setObjectName(QStringLiteral("QBFWFrmBackupConfig"));
    SetTextHeader(QStringLiteral("<b>Configurações do Backup</b>"));
    SetImageHeader(QStringLiteral("backup-configurar"));

    FCkAutomatico = new QCheckBox(QStringLiteral("&Executar o Backup automaticamente a cada "), this);
    FCkAutomatico->setObjectName(QStringLiteral("ckAutomatico"));
    FEdDias = new QLineEdit(this);
    FEdDias->setObjectName(QStringLiteral("edDias"));
    FEdDias->setMaximumWidth(50);
    FEdDias->setAlignment(Qt::AlignRight);
    // There is no validator on this field; eventFilter sees its key presses first and drops the
    // unwanted ones.
    FEdDias->installEventFilter(this);
    auto *automatico = new QHBoxLayout;
    automatico->addWidget(FCkAutomatico);
    automatico->addWidget(FEdDias);
    automatico->addWidget(new QLabel(QStringLiteral("dia(s)"), this));
    automatico->addStretch(1);

    auto *proximo = new QGroupBox(QStringLiteral("Próximo Backup:"), this);
    auto *proximoLayout = new QHBoxLayout(proximo);
    auto *lblBase = new QLabel(QStringLiteral("Data &Base:"), proximo);
    FEdDataBase = new QLineEdit(proximo);
    FEdDataBase->setObjectName(QStringLiteral("edDataBase"));
    // A "0" in the mask allows a digit but does not demand one, and the slashes belong to the
    // text. An untouched field therefore reads "//", not an empty string, and emptiness is tested
    // by parsing the date.
    FEdDataBase->setInputMask(QStringLiteral("00/00/0000;_"));
    FEdDataBase->setMaximumWidth(100);
    lblBase->setBuddy(FEdDataBase);
    FEdDataPrevista = CampoLeitura(proximo, "edDataPrevista", 100);
    proximoLayout->addWidget(lblBase);
    proximoLayout->addWidget(FEdDataBase);
    proximoLayout->addSpacing(16);
    proximoLayout->addWidget(new QLabel(QStringLiteral("Data Prevista:"), proximo));
    proximoLayout->addWidget(FEdDataPrevista);
    proximoLayout->addStretch(1);

    auto *lblPasta = new QLabel(QStringLiteral("&Pasta Padrão:"), this);
    FEdPasta = new QLineEdit(this);
    FEdPasta->setObjectName(QStringLiteral("edPasta"));
    lblPasta->setBuddy(FEdPasta);
    FBtnPasta = new QToolButton(this);
    FBtnPasta->setObjectName(QStringLiteral("btnPasta"));
    FBtnPasta->setIcon(MVIcons::Icon(QStringLiteral("abrir")));
    FBtnPasta->setToolTip(QStringLiteral("Selecione a Pasta (F3)"));
    FBtnPasta->setShortcut(QKeySequence(Qt::Key_F3));
    FBtnPasta->setFocusPolicy(Qt::NoFocus);
    auto *pasta = new QHBoxLayout;
    pasta->setSpacing(2);
    pasta->addWidget(FEdPasta, 1);
    pasta->addWidget(FBtnPasta);

    auto *ultimo = new QGroupBox(QStringLiteral("Último Backup:"), this);
    auto *ultimoLayout = new QHBoxLayout(ultimo);
    FEdDataUltimo = CampoLeitura(ultimo, "edDataUltimo", 100);
    FEdHoraUltimo = CampoLeitura(ultimo, "edHoraUltimo", 80);
    ultimoLayout->addWidget(new QLabel(QStringLiteral("Data:"), ultimo));
    ultimoLayout->addWidget(FEdDataUltimo);
    ultimoLayout->addSpacing(16);
    ultimoLayout->addWidget(new QLabel(QStringLiteral("Hora:"), ultimo));
    ultimoLayout->addWidget(FEdHoraUltimo);
    ultimoLayout->addStretch(1);

    ClientLayout()->addLayout(automatico);
    ClientLayout()->addWidget(proximo);
    ClientLayout()->addWidget(lblPasta);
    ClientLayout()->addLayout(pasta);
    ClientLayout()->addWidget(ultimo);
    ClientLayout()->addStretch(1);

    // Loading and filling come before the connections below, so the initial values do not count as
    // edits. The folder is set here and not in Mostrar: a refresh after a click on the check box
    // would otherwise wipe out a folder typed but not yet saved.
    FConfig.Carregar();
    FEdPasta->setText(FConfig.Dados().Pasta);
    Mostrar();

    connect(FCkAutomatico, &QCheckBox::toggled, this, [this](bool ligado) {
        FConfig.AlterarAutomatico(ligado);
        Mostrar();
    });
    // textEdited fires for changes made by the user and not for setText, so the refreshes in
    // Mostrar do not come back here.
    connect(FEdDias, &QLineEdit::textEdited, this, [this](const QString &texto) {
        FConfig.DiasAlterados(texto);
        if (texto.trimmed().isEmpty()) {
            // Selecting the "0" lets the next digit replace it: clearing "7" and typing 5 gives
            // "5", not "05".
            const QSignalBlocker block(FEdDias);
            FEdDias->setText(QStringLiteral("0"));
            FEdDias->selectAll();
        }
        // Mostrar is not called here because it would rewrite the day count, and move the cursor,
        // while the user is typing in it.
        MostrarDatas();
    });
    connect(FEdDataBase, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QDate data = QDate::fromString(texto, FormatoData);
        // A half typed date such as "12/03/" does not parse, so FConfig keeps its previous base
        // date until the text is a real date.
        if (!data.isValid())
            return; // still being typed
        FConfig.DataBaseAlterada(data);
        if (FEdDias->text().trimmed().isEmpty())
            FEdDias->setText(QStringLiteral("0"));
        MostrarDatas();
    });
    connect(FBtnPasta, &QToolButton::clicked, this, &TQBFWFrmBackupConfig::SelecionarPasta);
    // OK must not reach accept directly, or the dialog would close even when Salvar refuses the
    // values.
    disconnect(BtnOK(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnOK(), &QPushButton::clicked, this, [this] {
        if (Salvar())
            accept();
    });

    setTabOrder(FCkAutomatico, FEdDias);
    setTabOrder(FEdDias, FEdDataBase);
    setTabOrder(FEdDataBase, FEdPasta);
    setTabOrder(FEdPasta, BtnOK());
    setTabOrder(BtnOK(), BtnCancelar());
    FCkAutomatico->setFocus();
    resize(520, 340);
}

int TQBFWFrmBackupConfig::MostrarBackupConfig(QWidget *parent)
{
    return MVWindows::ExecModal(new TQBFWFrmBackupConfig(parent));
}

// An invalid date stands for "none" and shows as an empty field.
QString TQBFWFrmBackupConfig::Data(const QDate &date)
{
    return date.isValid() ? date.toString(FormatoData) : QString();
}

void TQBFWFrmBackupConfig::Mostrar()
{
    const TQBFWBackupConfigDados &dados = FConfig.Dados();
    {
        // Without the blocker setChecked could emit toggled, whose handler changes FConfig and
        // calls Mostrar again.
        const QSignalBlocker block(FCkAutomatico);
        FCkAutomatico->setChecked(dados.BackupAutomatico);
    }
    FEdDias->setEnabled(dados.BackupAutomatico);
    FEdDias->setText(QString::number(dados.DiasBackup));
    FEdDataBase->setReadOnly(!dados.BackupAutomatico);
    FEdDataUltimo->setText(Data(dados.DataUltimoBackup));
    const QString hora = dados.HoraUltimoBackup.trimmed();
    // Six characters are split in pairs: "093015" shows as "09:30:15". Text of another length, the
    // empty one included, is shown as it is.
    FEdHoraUltimo->setText(hora.size() == 6 ? hora.left(2) + QLatin1Char(':') + hora.mid(2, 2) + QLatin1Char(':')
                                                  + hora.right(2)
                                            : hora);
    MostrarDatas();
}

void TQBFWFrmBackupConfig::MostrarDatas()
{
    const TQBFWBackupConfigDados &dados = FConfig.Dados();
    // The dates are compared, not the texts, and an equal date leaves the field alone. While the
    // user types in it, the cursor thus stays put unless FConfig holds a different date.
    if (QDate::fromString(FEdDataBase->text(), FormatoData) != dados.DataStart) {
        const QSignalBlocker block(FEdDataBase);
        FEdDataBase->setText(Data(dados.DataStart));
    }
    FEdDataPrevista->setText(Data(dados.DataPrevista));
}

bool TQBFWFrmBackupConfig::eventFilter(QObject *watched, QEvent *event)
{
    // The day count takes digits only (and the keys that edit and move).
    if (watched == FEdDias && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Backspace gives one unprintable character and the arrows give no text, so both pass. A
        // printable character is put to TeclaAceita, and returning true swallows a refused one
        // before the field gets it.
        if (text.size() == 1 && text.at(0).isPrint() && !TQBFWBackupConfig::TeclaAceita(text.at(0)))
            return true;
    }
    return TMVfrmDialogWH::eventFilter(watched, event);
}

void TQBFWFrmBackupConfig::SelecionarPasta()
{
    const QString pasta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a Pasta"), FEdPasta->text().trimmed());
    // An empty result means the user cancelled, and the field keeps its text. A chosen folder gets
    // a closing separator, as does the folder recorded by TQBFWFrmBackupFazer after a backup.
    if (!pasta.isEmpty())
        FEdPasta->setText(QDir::toNativeSeparators(pasta) + QLatin1Char('/'));
}

bool TQBFWFrmBackupConfig::Salvar()
{
    // The folder has to be in FConfig before Verificar runs, since the check looks at FConfig and
    // not at the field. After a refusal nothing is saved and the dialog stays open with the user's
    // entries.
    FConfig.Dados().Pasta = FEdPasta->text().trimmed();
    const TQBFWOutcome valido = FConfig.Verificar();
    if (!valido.Ok) {
        MVWindows::Aviso(this, valido.Message, valido.Title);
        return false;
    }
    FConfig.Salvar();
    return true;
}
