#pragma once

class QApplication;

// The look of the desktop application: Qt's Fusion style with a calm light
// palette, and Qt's own texts (dialog buttons, file dialogs) in Brazilian
// Portuguese from the translations installed with Qt.
class TLumoLook
{
public:
    static void Apply(QApplication &app);
    static bool LoadQtTranslations(QApplication &app);
};
