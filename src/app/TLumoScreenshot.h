#pragma once

class QWidget;

// When LUMO_SCREENSHOT names a PNG file, the main window is captured there
// shortly after its first activation and the program ends. Used to look at
// the real window without a person at the screen (scripts/screenshots.sh).
// LUMO_SCREENSHOT_WINDOWS names, comma-separated, windows to picture as well
// on the open file ("selecao", "nova-competencia", "manutencao",
// "backup-lembrete", "backup-fazer", "backup-fazer-concluir",
// "backup-concluido", "backup-restaurar", "backup-config"), each saved
// as "<name of the picture>-<window>.png".
class TLumoScreenshot
{
public:
    static bool ScheduleIfAsked(QWidget *window);
};
