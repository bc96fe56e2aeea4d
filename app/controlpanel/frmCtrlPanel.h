// The control panel "制御パネル": the modal dialog in which the analysis of
// the map window numbered ActiveID is defined (method, data files, target
// prefectures, random-number settings, legend). One object for the whole
// program, never destroyed: CtrlPanel(). Each showing loads it afresh from
// the window's working files; closing keeps its fields (FileMaster, the
// folders, AreaLevel, AreaList, flgMgr ...), shared by all map windows.
//
// What it leaves for the map window: AppLinks().controlPanel.requests
// (flgReCalc: calculate; flgDraw: draw) and flgMgr (mergers in use).
//
//   CtrlPanel().ShowModal();            // through platform::ui::execDialog
//   if (AppLinks().controlPanel.requests.flgReCalc) ...
//
// The file formats, the area and method rules are plain classes beside it
// (ControlFile, LegendFile, TargetAreas, MethodTable).
#pragma once

#include "ControlFile.h"
#include "LegendFile.h"
#include "TargetAreas.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velatra {

namespace platform {
class PictureSurface;
class TextUpDown;
}  // namespace platform

class frmCtrlPanel : public QDialog {
    Q_OBJECT
public:
    explicit frmCtrlPanel(QWidget* parent = nullptr);

    // --- public fields ---
    QString FileMaster;         // the user's control file, source of a missing working copy
    QString FnmObject;          // the DrawObject value, kept from reading to writing
    bool flgReCalcSet = false;  // calculation inputs changed since the panel loaded
    bool flgMgr = false;        // the merger option: mergers are processed and drawn
    QString DataPath;           // the data root, "C:\Velatra"
    // The request flags, kept in the links registry where the map windows read them.
    static bool& flgReCalc();
    static bool& flgDraw();

    // --- lifecycle ---
    bool IsLoaded() const { return loaded_; }
    // Loads the panel when it is not loaded and shows it with a modal loop.
    int ShowModal();
    // Removes the window (fields kept) and clears the hint line; the next
    // showing loads afresh. A shown panel closes with `result`.
    void Unload(int result = QDialog::Rejected);
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    // --- control file ---
    void GetFileMaster();
    // The writers report a failed write themselves and return false.
    bool PutFileMaster();
    void CmdUndo_Click();

    // --- legend ---
    bool PutRangeFile();
    void GetRangeFile();
    void PrepareRangeTmp();
    void ReloadRange();
    void RepaintSwatch(int row);
    QList<LegendRow> LegendRows() const;
    void ShowLegendRow(int row, const LegendRow& values);

    // --- target areas ---
    void AreaChk(QString& levelName);
    // Shows a file's fault (critical icon). The panel's loading reads the
    // count and legend files several times (the control file, the merger box
    // and its handler, the legend reload) and shows each fault once. A user's
    // own action afterwards (a browse, a tick of the merger box, a method, the
    // undo button, a press on the legend file's name) shows every fault its
    // steps meet, also one the loading showed.
    void ReportOnce(const QString& fault);
    void SetPrefMode();
    void SetDrawArea();
    void ChkMgr_Click();
    void cmdChihouSetReset_Click();
    void cmdAllChk_Click();

    // --- method ---
    int32_t SelectedMethod() const;  // 1..4, 0 none
    void MethodSelected(int32_t code);
    void SetRndOff();
    void SetRndOn();
    void UpDRndNloop_Change();

    // --- data files ---
    void CmdDAT_Click();
    void CmdGeo_Click();
    void CmdMgr_Click();
    void CmdOut_Click();
    void CmdRNG_Click();
    void CmdDatEdit_Click();
    void CmdGeoEdit_Click();
    void CmdMgrEdit_Click();
    void FileEdit(const QString& editor, const QString& file, const QString& kind);

    // The hidden text holder: the control text read last.
    QString rtfText;
    int32_t AreaLevel = 0;
    QString AreaList;
    TargetAreas Areas;

    // --- controls ---
    QTabWidget* SSTab1;
    QGroupBox* FrmCalc;
    QRadioButton* OptSMR;
    QRadioButton* OptOstrel;
    QRadioButton* OptWexley;
    QRadioButton* OptSorvin;
    QGroupBox* FrmInput;
    QLineEdit* TxtDat;
    QPushButton* CmdDAT;
    QPushButton* CmdDatEdit;
    QRadioButton* OptSbu;
    QRadioButton* OptJnk;
    QLineEdit* TxtGeo;
    QPushButton* CmdGeo;
    QPushButton* CmdGeoEdit;
    QLabel* LblMerger;
    QLineEdit* TxtMgr;
    QPushButton* CmdMgr;
    QPushButton* CmdMgrEdit;
    QCheckBox* ChkMgr;
    QGroupBox* FrmOut;
    QLineEdit* TxtOut;
    QPushButton* CmdOut;
    QGroupBox* FrmRnd;
    QLabel* LblRndSeed;
    QLineEdit* TxtRndSeed;
    platform::TextUpDown* UpDRndSeed;
    QLabel* LblRndNloop;
    QLineEdit* TxtRndNloop;
    platform::TextUpDown* UpDRndNloop;

    std::array<QCheckBox*, kPrefSlots> chkKen{};
    std::array<QComboBox*, kPrefSlots> cmbKen{};
    std::array<QCheckBox*, kRegions + 1> chkChihou{};  // 1..9
    QPushButton* cmdChihouSetReset;
    QPushButton* cmdAllChk;

    QLineEdit* TxtRNG;
    QPushButton* CmdRNG;
    QLineEdit* TxtTitle;
    std::array<QCheckBox*, kLegendRows> ChkDraw{};
    std::array<QLineEdit*, kLegendRows> TxtMei{};
    std::array<platform::PictureSurface*, kLegendRows> PicCol1{};
    std::array<platform::TextUpDown*, kLegendRows> UpDPtn{};
    std::array<platform::PictureSurface*, kLegendRows> PicCol2{};
    std::array<QLineEdit*, kLegendRows> TxtPtnNo{};
    std::array<QLineEdit*, kLegendRows> TxtMin{};
    std::array<QLineEdit*, kLegendRows> TxtMax{};
    std::array<QCheckBox*, kLegendRows> ChkDrawAreaName{};

    QPushButton* CmdUndo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Folders per file kind (with a trailing backslash) and the result fields.
    QString PathDat, PathOut, PathRng, PathGeo, PathMgr;
    QString DrawCol1, DrawCol2;

public slots:
    void reject() override;  // Esc: Cancel

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void legendEdited();  // a legend input typed or ticked by the user marks the drawing
    void buildMethodTab(QWidget* tab);
    void buildAreaTab(QWidget* tab);
    void buildLegendTab(QWidget* tab);
    void designValues();
    void ShowAreas();
    int32_t ActiveID() const;
    QString legendPath() const;
    static QString stagingPath(const QString& target);
    static bool stage(const QString& target, const QStringList& lines, QString* error);
    static bool commitStaged(const QString& working, const QString& undo, QString* error);
    bool StageFileMaster(QString* error);
    bool CommitFileMaster(QString* error);
    bool StageRangeFile(QString* error);
    bool CommitRangeFile(QString* error);
    void writeFailed(const QString& what, const QString& error, const QString& procedure);
    ControlFileFields controlFields();
    bool browse(const QString& filter, const QString& initialFolder, QString& folder, QString& chosenName,
                QString* mainFolder);
    void PicCol1_MouseDown(int row);
    void PicCol2_MouseDown(int row);
    void TxtRNG_MouseDown();

    // While it lives (the panel's loading), ReportOnce shows each fault
    // once; the outermost one starts with none shown.
    class ShowEachFaultOnce {
    public:
        explicit ShowEachFaultOnce(frmCtrlPanel& panel);
        ~ShowEachFaultOnce();
        ShowEachFaultOnce(const ShowEachFaultOnce&) = delete;
        ShowEachFaultOnce& operator=(const ShowEachFaultOnce&) = delete;

    private:
        frmCtrlPanel& panel_;
    };
    QStringList reportedFaults_;
    int onceDepth_ = 0;

    bool loaded_ = false;
    bool readingControl_ = false;  // the reader selects the method, not the user
    bool showingAreas_ = false;
};

// The one control panel of the program (created on first use, never destroyed).
frmCtrlPanel& CtrlPanel();
// The panel when it has been made, else nullptr.
frmCtrlPanel* CtrlPanelIfMade();

}  // namespace velatra
