/*
 * Fetches a web page into a text browser and falls back to a built-in page when the address is
 * unusable, the request fails or the time runs out. Carregar drops any load in progress and starts
 * a request together with a timer; whichever ends first, ReplyFinished or TimedOut, stops the
 * other. FReply marks the one load that still counts. Each load that is not replaced or abandoned
 * ends with one LoadFinished signal.
 */
#include "TQBFWFrmPaginaInicial.h"

#include "base/MVIcons.h"
#include "TQBFWPaginaInicial.h"

#include <QApplication>
#include "base/MVWindows.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TQBFWFrmPaginaInicial::TQBFWFrmPaginaInicial(QWidget *parent)
    : TMVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Página Inicial"));
    const QString key = QApplication::applicationName();
    FAddress = TQBFWPaginaInicial(TQBFWPaginaInicial::DefaultServer(), key, QApplication::applicationVersion())
                   .Address();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new QToolBar(this);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *reload = toolbar->addAction(MVIcons::Icon(QStringLiteral("recarregar")), QStringLiteral("Recarregar"));
    reload->setObjectName(QStringLiteral("actRecarregar"));
    connect(reload, &QAction::triggered, this, &TQBFWFrmPaginaInicial::Recarregar);
    layout->addWidget(toolbar);

    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("wbPaginaInicial"));
    FBrowser->setFrameShape(QFrame::NoFrame);
    // With its own link handling off, the browser only reports the click and keeps the page, and
    // OpenLink decides what happens.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &TQBFWFrmPaginaInicial::OpenLink);
    layout->addWidget(FBrowser, 1);

    FNetwork = new QNetworkAccessManager(this);
    FTimeout = new QTimer(this);
    FTimeout->setSingleShot(true);
    FTimeout->setInterval(LoadTimeoutMs);
    connect(FTimeout, &QTimer::timeout, this, &TQBFWFrmPaginaInicial::TimedOut);
}

TQBFWFrmPaginaInicial::~TQBFWFrmPaginaInicial()
{
    // Detaches and aborts a pending reply, so that it cannot call back into a window being
    // destroyed.
    StopLoading();
}

QString TQBFWFrmPaginaInicial::DefaultPageHtml()
{
    return QStringList{QStringLiteral("<html>"), QStringLiteral("<body>"),
                       QStringLiteral("<h1>Não foi possível exibir a página</h1>"), QStringLiteral("</body>"),
                       QStringLiteral("</html>")}
        .join(QStringLiteral("\r\n"));
}

void TQBFWFrmPaginaInicial::showEvent(QShowEvent *event)
{
    TMVfrmForm::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Loading starts once the window is on screen; the event loop keeps
    // running while the page comes, so other commands stay available.
    QTimer::singleShot(0, this, &TQBFWFrmPaginaInicial::Carregar);
}

void TQBFWFrmPaginaInicial::Recarregar()
{
    FLoaded = false;
    Carregar();
}

void TQBFWFrmPaginaInicial::Carregar()
{
    StopLoading();
    FLoaded = false;
    // Without an address there is nothing to wait for, so the fallback page and the signal come at
    // once and the timer is not started.
    if (!FAddress.isValid() || FAddress.isEmpty()) {
        ShowDefaultPage();
        emit LoadFinished(false);
        return;
    }
    QNetworkRequest request(FAddress);
    // The page is always asked anew, never taken from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    FReply = FNetwork->get(request);
    connect(FReply, &QNetworkReply::finished, this, &TQBFWFrmPaginaInicial::ReplyFinished);
    FTimeout->start();
}

void TQBFWFrmPaginaInicial::ReplyFinished()
{
    QNetworkReply *reply = FReply;
    if (!reply)
        return;
    // Cleared first, so that the load no longer counts as pending while listeners of LoadFinished
    // run; they may start a new one.
    FReply = nullptr;
    FTimeout->stop();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        ShowDefaultPage();
        emit LoadFinished(false);
        return;
    }
    FBrowser->setHtml(QString::fromUtf8(reply->readAll()));
    // Lowered so that a later failed reload puts the fallback page up again.
    FDefaultPageShown = false;
    FLoaded = true;
    emit LoadFinished(true);
}

void TQBFWFrmPaginaInicial::TimedOut()
{
    StopLoading();
    ShowDefaultPage();
    emit LoadFinished(false);
}

void TQBFWFrmPaginaInicial::StopLoading()
{
    FTimeout->stop();
    if (QNetworkReply *reply = FReply) {
        FReply = nullptr;
        // Calling abort makes the reply emit finished. Disconnecting it and clearing FReply
        // beforehand keeps ReplyFinished from reporting a failure for a load that was given up.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TQBFWFrmPaginaInicial::ShowDefaultPage()
{
    if (FDefaultPageShown)
        return;
    FBrowser->setHtml(DefaultPageHtml());
    FDefaultPageShown = true;
}

// Links of the start page never navigate inside the content area: the
// target opens in the user's own browser.
void TQBFWFrmPaginaInicial::OpenLink(const QUrl &url)
{
    // Relative links are completed from the address asked for: "ajuda.html" on a page
    // "inicio/index.php" becomes "inicio/ajuda.html" on the same server.
    const QUrl target = FAddress.isValid() ? FAddress.resolved(url) : url;
    MVWindows::AbrirNoDesktop(this, target, QStringLiteral("da página"));
}
