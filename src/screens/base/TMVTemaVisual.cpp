/*
 * Turns a theme name into a QPalette and applies it to the whole application. Paleta() picks one
 * of seven colour sets by displayed name and Montar() spreads its eleven colours over the palette
 * roles; Aplicar() installs the result and records the name in a function-local static that
 * Atual() reads.
 */
#include "TMVTemaVisual.h"

#include <opcao/TMVTema.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

QString &TemaAtual()
{
    static QString atual = TMVTema::Padrao();
    return atual;
}

struct TCores
{
    // Paleta() fills these by position, so the order must match its lists: in the "Verde" list the
    // third colour, #e3eee0, is Alternada and the sixth, #3d8b4a, is Destaque.
    QColor Janela, Base, Alternada, Texto, Botao, Destaque, TextoDestaque, Meio, MeioClaro, Desabilitado, Link;
};

QPalette Montar(const TCores &c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.Janela);
    p.setColor(QPalette::WindowText, c.Texto);
    p.setColor(QPalette::Base, c.Base);
    p.setColor(QPalette::AlternateBase, c.Alternada);
    p.setColor(QPalette::Text, c.Texto);
    p.setColor(QPalette::Button, c.Botao);
    p.setColor(QPalette::ButtonText, c.Texto);
    p.setColor(QPalette::Highlight, c.Destaque);
    p.setColor(QPalette::HighlightedText, c.TextoDestaque);
    p.setColor(QPalette::ToolTipBase, c.Base);
    p.setColor(QPalette::ToolTipText, c.Texto);
    p.setColor(QPalette::PlaceholderText, c.Desabilitado);
    p.setColor(QPalette::Link, c.Link);
    p.setColor(QPalette::Mid, c.Meio);
    p.setColor(QPalette::Midlight, c.MeioClaro);
    // The bevel shades are derived rather than listed. For "Windows 7", Meio #c4c4c4 (196) gives a
    // Dark of about 151 (196 / 1.3) and a Shadow of 98 (196 / 2).
    p.setColor(QPalette::Light, c.MeioClaro.lighter(110));
    p.setColor(QPalette::Dark, c.Meio.darker(130));
    p.setColor(QPalette::Shadow, c.Meio.darker(200));
    p.setColor(QPalette::BrightText, QColor(0xff, 0x55, 0x55));
    // setColor() without a group writes all groups, so the disabled exceptions must come after the
    // general colours.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, papel, c.Desabilitado);
    p.setColor(QPalette::Disabled, QPalette::Base, c.Janela);
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.Meio);
    return p;
}

} // namespace

bool TMVTemaVisual::Escuro(const QString &nomeInterno)
{
    return nomeInterno.trimmed().compare(QStringLiteral("Office2010Black"), Qt::CaseInsensitive) == 0;
}

QPalette TMVTemaVisual::Paleta(const QString &nomeInterno)
{
    // The match is on the displayed name; one that equals none of those below falls through to the
    // last set.
    const QString nome = TMVTema::NomeExibido(nomeInterno);
    if (nome == QLatin1String("Verde"))
        return Montar({"#eef4ec", "#ffffff", "#e3eee0", "#1f3322", "#f4f8f2", "#3d8b4a", "#ffffff", "#b9cdb6",
                       "#dbe7d8", "#8fa08f", "#2e7a3c"});
    if (nome == QLatin1String("Azul Claro"))
        return Montar({"#eaf2fb", "#ffffff", "#dfeaf7", "#1d2d44", "#f3f8fd", "#4a8fd8", "#ffffff", "#b3c8e2",
                       "#d6e4f4", "#8d9db3", "#2c6cb8"});
    if (nome == QLatin1String("Preto"))
        return Montar({"#2b2d31", "#1f2023", "#26282c", "#e6e6e6", "#36383d", "#5a8fd0", "#ffffff", "#4a4d53",
                       "#3b3e44", "#80848c", "#8ab4f0"});
    if (nome == QLatin1String("Prateado"))
        return Montar({"#eef0f2", "#ffffff", "#e5e8eb", "#26292d", "#f6f7f8", "#6d7b8c", "#ffffff", "#c0c5cc",
                       "#dde0e4", "#9aa0a8", "#4a6a8f"});
    if (nome == QLatin1String("Marrom"))
        return Montar({"#f3ede4", "#fffdf9", "#ece3d6", "#3a2a1c", "#f8f3ec", "#8a5a36", "#ffffff", "#cdbba5",
                       "#e6dccd", "#a59684", "#7a4a26"});
    if (nome == QLatin1String("Windows 7"))
        return Montar({"#f0f0f0", "#ffffff", "#f2f6fb", "#000000", "#f4f4f4", "#3399ff", "#ffffff", "#c4c4c4",
                       "#e3e3e3", "#8c8c8c", "#0066cc"});
    // "Azul Escuro", the look of a file that names none.
    return Montar({"#f3f5f8", "#ffffff", "#e9eef4", "#26323f", "#f7f8fa", "#2f6fb0", "#ffffff", "#c5ccd6", "#e1e6ed",
                   "#9aa3ae", "#2f6fb0"});
}

void TMVTemaVisual::Aplicar(const QString &nomeInterno)
{
    // A name without a displayed form is replaced by the default here, so that Atual() does not
    // report an unknown theme.
    const QString nome = TMVTema::NomeExibido(nomeInterno).isEmpty() ? TMVTema::Padrao() : nomeInterno.trimmed();
    // Style and palette need a QApplication; under a plain QCoreApplication nothing changes, not
    // even the recorded name.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Switching between themes keeps an existing Fusion style and replaces only the palette.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(Paleta(nome));
    TemaAtual() = nome;
}

QString TMVTemaVisual::Atual()
{
    return TemaAtual();
}
