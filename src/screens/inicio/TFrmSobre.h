#pragma once

#include "base/TMVfrmForm.h"

#include <QUrl>

class QPushButton;

// "Sobre o <produto>": name, version, architecture and the maker's notice,
// with the system information and the maker's support page a click away.
class TFrmSobre : public TMVfrmForm
{
    Q_OBJECT

public:
    explicit TFrmSobre(QWidget *parent = nullptr);

    // The maker's contact page; an empty address opens nothing.
    void SetSupportAddress(const QUrl &address) { FSupportAddress = address; }

    static QString VersionLine();
    static QString SystemInformation();

private:
    void ShowSystemInformation();
    void OpenSupport();

    QUrl FSupportAddress;
};
