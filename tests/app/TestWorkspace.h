#pragma once

#include <IViewMainWorkspace.h>

#include <QFileInfo>
#include <QList>
#include <QStringList>

// A main-window workspace whose answers the test sets: whether a database
// is connected, its path, the state reached on opening and the answer of
// the exit reminder; it counts the closes asked of it.
class TestWorkspace : public IViewMainWorkspace
{
public:
    bool Connected = false;
    QString Path;
    TViewMainState OpenState = TViewMainState::NothingOpen;
    bool ExitAnswer = true;
    int CloseCount = 0;
    int ExitQuestions = 0;
    int Reopens = 0;

    bool IsConnected() const override { return Connected; }
    QString DatabasePath() const override { return Connected ? Path : QString(); }
    void FecharBancoDados() override
    {
        ++CloseCount;
        Connected = false;
    }
    bool ReabrirBancoDados(QWidget *) override
    {
        ++Reopens;
        return Connected;
    }
    TViewMainState AbrirNaPrimeiraAtivacao(QWidget *) override
    {
        Connected = OpenState != TViewMainState::NothingOpen;
        return OpenState;
    }
    bool ConfirmarSaida(QWidget *) override
    {
        ++ExitQuestions;
        return ExitAnswer;
    }
    // "Novo", "Abrir" and "Salvar Como" open FileAnswer when it is not empty.
    QString FileAnswer;
    bool Novo(QWidget *) override { return OpenAnswer(); }
    bool Abrir(QWidget *) override { return OpenAnswer(); }
    bool SalvarComo(QWidget *) override { return OpenAnswer(); }
    // The file a later instance handed over: opened when it exists.
    QStringList OpenedFiles;
    bool AbrirArquivo(QWidget *, const QString &path) override
    {
        OpenedFiles << path;
        if (!QFileInfo::exists(path))
            return false;
        Connected = true;
        Path = path;
        return true;
    }

    // The competence side: the load result, the header and the selection
    // screen's answers (one per opening, in order; Cancel when none is left).
    TCompetenciaAtual::TCarga Carga = TCompetenciaAtual::TCarga::Carregada;
    TViewMainCabecalho Header;
    QList<int> SelectionAnswers;
    bool SelectionDeletesCurrent = false;
    int Loads = 0;
    int Selections = 0;
    TCompetenciaAtual::TCarga CarregarCompetencia() override
    {
        ++Loads;
        return Carga;
    }
    TViewMainCabecalho Cabecalho() override { return Header; }
    int SelecionarCompetencia(QWidget *, bool &excluiuAtual) override
    {
        ++Selections;
        excluiuAtual = SelectionDeletesCurrent;
        return SelectionAnswers.isEmpty() ? 0 : SelectionAnswers.takeFirst();
    }

private:
    bool OpenAnswer()
    {
        if (FileAnswer.isEmpty())
            return false;
        Connected = true;
        Path = FileAnswer;
        return true;
    }
};
