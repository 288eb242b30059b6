#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

// A double click on a cell of a view. QTest::mouseDClick does not reach an
// item view's doubleClicked() on this Qt: the press, release, double click
// and release a mouse gives are sent as they come.
inline void DuploClique(QAbstractItemView *view, const QModelIndex &index)
{
    QWidget *viewport = view->viewport();
    const QPoint ponto = view->visualRect(index).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent evento(tipo, ponto, viewport->mapToGlobal(ponto), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(viewport, &evento);
    }
}
