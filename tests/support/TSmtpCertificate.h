/*
 * Runs openssl while the object is built and keeps the key and the certificate as PEM files in a
 * temporary folder that goes with it.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A self-signed certificate for 127.0.0.1 made with openssl for one test.
class TSmtpCertificate
{
public:
    TSmtpCertificate()
    {
        QProcess openssl;
        // With -nodes the key is written without a passphrase, so openssl does not stop to ask for
        // one.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"), Key(),
                       QStringLiteral("-out"), Cert()});
        // False when openssl cannot start, takes longer than 60 seconds or exits with an error.
        // Cert() and Key() return their paths all the same, so check Made() first.
        FMade = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }

    bool Made() const { return FMade; }
    QString Cert() const { return FDir.filePath(QStringLiteral("cert.pem")); }
    QString Key() const { return FDir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir FDir;
    bool FMade = false;
};
