#pragma once

#include "base/TMVfrmForm.h"

#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QTimer;

// The start page shown in the content area for the home node and the group
// nodes: the maker's page when it arrives within four seconds, otherwise a
// plain page saying it could not be shown. Links open in the user's browser.
class TQBFWFrmPaginaInicial : public TMVfrmForm
{
    Q_OBJECT

public:
    static constexpr int LoadTimeoutMs = 4000;

    explicit TQBFWFrmPaginaInicial(QWidget *parent = nullptr);
    ~TQBFWFrmPaginaInicial() override;

    // The address to load; by default the configured start-page server.
    void SetAddress(const QUrl &address) { FAddress = address; }
    QUrl Address() const { return FAddress; }

    bool IsLoaded() const { return FLoaded; }
    bool IsDefaultPageShown() const { return FDefaultPageShown; }
    QTextBrowser *Browser() const { return FBrowser; }

    static QString DefaultPageHtml();

public slots:
    void Recarregar();

signals:
    void LoadFinished(bool loaded);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Carregar();
    void ShowDefaultPage();
    void ReplyFinished();
    void TimedOut();
    void OpenLink(const QUrl &url);
    void StopLoading();

    QUrl FAddress;
    QTextBrowser *FBrowser = nullptr;
    QNetworkAccessManager *FNetwork = nullptr;
    QPointer<QNetworkReply> FReply;
    QTimer *FTimeout = nullptr;
    bool FLoaded = false;
    bool FDefaultPageShown = false;
    bool FShownOnce = false;
};
