// Dialogs and messages: message boxes, the file open and save, colour and
// print dialogs and the folder chooser. Every message box and dialog of the
// application goes through these functions, so tests can answer them all
// (below) and no test ever waits on a window.
//
//   using namespace velatra::platform::ui;
//   if (msgBox("計算しますか？", Buttons::YesNo, Icon::Question) == Answer::Yes) ...
//   if (auto path = openFile({"ファイル選択", "死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*",
//                             "C:\\Velatra\\Data\\Source\\"})) use(*path);
//
// Paths going in and coming out are Windows paths (platform/fs.h): a file
// picked as /home/a/x.dat comes back as "Z:\home\a\x.dat".
//
// Tests install a ScriptedResponder (platform/scripted_responder.h): while
// one is installed no window is shown; each call is recorded and answered
// from the responder's script, in order.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QDialog;
class QPrinter;

namespace velatra::platform::ui {

enum class Icon { None, Critical, Question, Information, Exclamation };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// Caption used when a message box is given none ("Velatra").
QString defaultCaption();

// Shows a message box and returns the button pressed (closing the box
// counts as Cancel for OK/Cancel, No for Yes/No, OK for OK alone).
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& caption = QString());

struct FileDialogOptions {
    QString title;
    // Filter as one text of label and pattern pairs: "label|patterns|label|patterns",
    // e.g. "死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*"; patterns match any case.
    QString filter;
    QString initialFolder;  // Windows path; empty: the current folder
    QString fileName;       // initial file name, may be empty
    // Added by the dialog, after a ".", to a chosen name that has no "."
    // ("vlt": "study" -> "study.vlt"); empty: names stay as chosen.
    QString defaultSuffix = {};
};

// The chosen file as a Windows path (with the default suffix added), or
// nullopt when cancelled. Neither dialog requires the file to exist.
//
// Before the save dialog returns a file that is there already, it asks
// whether to replace it with the toolkit's own question (QFileDialog's
// "<name> already exists.\nDo you want to replace it?", as translated),
// caption the dialog's title, Yes/No, Icon::Exclamation. Names are matched
// without regard to case as fs matches them: "Study.vlt" is asked about when
// study.vlt is there, and the question names study.vlt. No goes back to the
// dialog. With a ScriptedResponder the question is a scripted message box
// and No shows the save dialog again (its initial folder and name those of
// the answer given), so the script answers it once more.
std::optional<QString> openFile(const FileDialogOptions& options);
std::optional<QString> saveFile(const FileDialogOptions& options);

// Colours are 0x00BBGGRR values (red in the low byte). nullopt when cancelled.
std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title = QString());

// Folder chooser; the chosen folder as a Windows path, nullopt when cancelled.
std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder = QString());

// Print dialog for `printer`; true when the user chose to print. `selection`
// offers printing the selection only; the page range is never offered.
// With a ScriptedResponder the answer's path, when set, makes the printer
// write a PDF file there.
bool choosePrinter(QPrinter& printer, const QString& title, bool selection = false);

// Shows one of the application's own dialogs with a modal loop and returns
// its result (QDialog::Accepted or Rejected). With a ScriptedResponder the
// dialog is shown without a loop and the next reply's act works its controls
// (a reply without act leaves it as closed by its close box); whatever is
// still open afterwards is closed with its current result.
int execDialog(QDialog& dialog);

}  // namespace velatra::platform::ui
