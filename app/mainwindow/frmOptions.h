#pragma once
// The options dialog: shows and edits the settings file vlt.ini and reads it
// into the main window's state. One instance, created on first use; loading
// reads the file, OK writes it and reads it back, Cancel writes nothing.

#include <QDialog>
#include <QString>

#include "SettingsState.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velatra {

class ColorBox;
namespace platform {
class TextUpDown;
}

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QString DataPath;  // the data root, "C:\Velatra", set when the dialog loads

    bool IsLoaded() const { return loaded_; }
    // Loads the dialog (hidden) when it is not loaded: reads the settings file.
    void EnsureLoaded();
    // Unloads the dialog: hides it, clears the hint line and puts the controls
    // back to their design values; the next use loads it again.
    void Unload();
    // The Tools command: loads when needed and shows the dialog modally.
    int ShowModal(QWidget* owner);
    // The canvas colour that map repaints take (loads the dialog hidden first).
    int32_t CanvasColor();

    QString SettingsFilePath() const;
    void GetInitFile();
    void PutInitFile();

    // What the controls show, and setting them all at once.
    OptionsControlValues ControlValues() const;
    void ShowControlValues(const OptionsControlValues& values);

    // Handlers.
    void cmdOK_Click();
    void cmdCancel_Click();
    void CmdEditorSearch_Click();
    void PicMKenBCol_Click();
    void PicSKenBCol_Click();
    void PicAreaBCol_Click();
    void PicCanvasCol_Click();
    void PicLakeCol_Click();

    QTabWidget* SSTab1;
    QRadioButton* OptW1;
    QRadioButton* OptW5;
    QRadioButton* OptB1;
    QRadioButton* OptB5;
    QRadioButton* optChatL1;
    QRadioButton* optChatL2;
    QLineEdit* TxtYohaku;
    platform::TextUpDown* updYohaku;
    QLineEdit* txtMapBy;
    platform::TextUpDown* updMapBy;
    ColorBox* PicMKenBCol;
    ColorBox* PicSKenBCol;
    ColorBox* PicAreaBCol;
    ColorBox* PicCanvasCol;
    ColorBox* PicLakeCol;
    QLineEdit* TxtEditorName;
    QPushButton* CmdEditorSearch;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void reject() override;

private:
    void Form_Load();
    void PickColour(ColorBox* box, const QString& title, int16_t SettingsState::*red, int16_t SettingsState::*green,
                    int16_t SettingsState::*blue);

    bool loaded_ = false;
};

// The one options dialog of the application.
frmOptions& OptionsForm();

// The main window's state fields that the settings file sets.
SettingsState SettingsStateOfMainForm();
void SetMainFormSettingsState(const SettingsState& state);

}  // namespace velatra
