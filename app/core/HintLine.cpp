#include "HintLine.h"

#include "StatusPanels.h"
#include "frmMain.h"

void SetHintLine(const QString& text)
{
    if (MainForm && MainForm->stb1) MainForm->stb1->SetPanelText(1, text);
}
