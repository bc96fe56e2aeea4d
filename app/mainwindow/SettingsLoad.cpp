// Links to the options dialog, the result text window, the splash window and
// the about window.
#include "SettingsLoad.h"

#include "frmAbout.h"
#include "frmOptions.h"
#include "frmSplash.h"
#include "frmText.h"

#include <QPointer>
#include <QPrinter>
#include <QTextEdit>

namespace velatra {

namespace {
// QPointer turns null if the splash window is deleted, so ShowSplash then builds a new one.
QPointer<frmSplash>& splash()
{
    static QPointer<frmSplash> window;
    return window;
}
}  // namespace

void ReadSettingsAtLoad()
{
    // Loading reads the settings file into the state, and unloading right away leaves only that
    // state behind.
    OptionsForm().EnsureLoaded();
    OptionsForm().Unload();
}

void ShowOptionsDialog(QWidget* owner)
{
    OptionsForm().ShowModal(owner);
}

void ShowAboutDialog(QWidget* owner)
{
    frmAbout about(owner);
    about.ShowModal();
}

QString ResultTextForCopy()
{
    // Showing the window first makes sure Rtf holds the result text before it is read.
    TextForm().ShowWindow();
    return TextForm().Rtf()->toPlainText();
}

void PrintResultText(QPrinter& printer)
{
    TextForm().ShowWindow();
    TextForm().PrintTo(printer);
    TextForm().hide();
}

bool ResultTextHasSelection()
{
    // IsLoaded is checked first, so a query never loads the window just to ask.
    return TextForm().IsLoaded() && TextForm().HasSelection();
}

void ShowSplash()
{
    if (!splash()) splash() = new frmSplash;
    splash()->ShowNow();
}

void UnloadSplash()
{
    // Closes and then deletes the window; the QPointer becomes null, and a later call does
    // nothing.
    if (splash()) {
        splash()->close();
        delete splash();
    }
}

void UnloadSettingsWindows()
{
    OptionsForm().Unload();
    TextForm().Unload();
}

}  // namespace velatra
