#pragma once
// The result text window: the engine report of the active map window's last
// calculation (the two cluster reports cut after their comment block), with
// printing. One instance, created on first use; the text is read only when
// the window loads.

#include <QString>
#include <QWidget>

class QPagedPaintDevice;
class QPushButton;
class QTextEdit;

namespace velatra {

class frmText : public QWidget {
    Q_OBJECT
public:
    explicit frmText(QWidget* parent = nullptr);

    // Public fields.
    QString DataPath;  // the data root, "C:\Velatra"
    QString fTXT;      // result file of the last calculation; empty when none completed

    bool IsLoaded() const { return loaded_; }
    // Loads the window at its first use: reads the result text and shows it.
    void EnsureLoaded();
    // Closes the window; the next use loads it again.
    void Unload();

    // A new result of map window n: reads it (loading the window first when
    // it is not loaded), sets the caption "n:計算結果", shows the window and
    // brings it to the front, so caption and text always name one result.
    void ShowResult(int windowNumber);

    // Uses that load the window first when it is not loaded.
    void ShowWindow();
    QTextEdit* Rtf();

    // The text printing takes: the selection, or the whole text without one.
    QString TextToPrint() const;
    bool HasSelection() const;
    // Prints the selection, or the whole text, on a printer the caller prepared.
    void PrintTo(QPagedPaintDevice& printer) const;

    void cmdPrint_Click();
    void cmdOK_Click();

    QTextEdit* rtf1;
    QPushButton* cmdPrint;
    QPushButton* cmdOK;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void LoadFirst(int windowNumber);
    void ReadResult(int windowNumber);
    void ShowDesignText();

    bool loaded_ = false;
    bool placed_ = false;
};

// The one result text window of the application.
frmText& TextForm();

}  // namespace velatra
