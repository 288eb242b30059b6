#pragma once

#include <QApplication>

// The GUI application object of the program. An error that escapes an event
// handler (a command, a click, a timer) is not left to end the program: it
// is shown in the global error window (TMVFrmGlobalError) and the program
// goes on in the state it was in.
class TLumoApplication : public QApplication
{
    Q_OBJECT

public:
    TLumoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The text the window shows for an error that reached the top.
    static QString TextoDoErro(const std::exception *erro);

private:
    void MostrarErro(const QString &texto);

    bool FMostrando = false;
};
