/*
 * Builds and runs the control-panel dialog that edits one window's analysis: the method, the input
 * and result files, the random-number settings, the target areas and twelve legend rows. Form_Load
 * fills the controls from the working control file and working legend, first copying them from the
 * user's files when needed; OK checks every field, stages both files and only then replaces the
 * working ones, keeping undo copies. flgReCalcSet is the panel's note that the analysis changed,
 * while flgReCalc and flgDraw are shared requests set on closing. loaded_ keeps widget signals
 * from counting the panel's own fills as edits.
 */
#include "frmCtrlPanel.h"

#include "AppState.h"
#include "Common.h"
#include "ConfirmedLegend.h"
#include "ControlFile.h"
#include "HintLine.h"
#include "Links.h"
#include "MethodTable.h"
#include "OwnResult.h"
#include "PanelRules.h"
#include "Polygon.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/picture_surface.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/text_up_down.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velatra {

namespace fs = velatra::platform::fs;
namespace ui = velatra::platform::ui;
namespace num = velatra::platform::num;
namespace text = velatra::platform::text;

namespace {

// Side of a legend swatch in twips: RepaintSwatch draws its square in these units and
// buildLegendTab sizes the swatch widget from the same value in pixels.
constexpr int kSwatchTwips = 255;
const QString kSelectTitle = QStringLiteral("ファイル選択");

// Messages and the joined control text both use CR LF between lines.
QString crlf()
{
    return QStringLiteral("\r\n");
}

// The user's control file made absolute against the control-file folder.
QString resolved(const QString& path)
{
    // Without a main form the path is made absolute against an empty folder.
    return AbsoluteName(path, MainForm ? MainForm->FldVLT : QString());
}

// The panel's spin arrows: small, one step at a time.
platform::TextUpDown* NewArrows(QLineEdit* box, int minimum, int maximum)
{
    auto* arrows = new platform::TextUpDown(box, minimum, maximum);
    arrows->setArrowSize(16, 11);
    return arrows;
}

// Tab and Shift+Tab only move the focus: they are no key of the control they
// leave, and neither is Shift (or another modifier) pressed on its own on the
// way to a Shift+Tab.
bool MovesFocusOnly(const QKeyEvent* key)
{
    // A true result keeps eventFilter from marking a calculation input as changed, so tabbing
    // through the text boxes or pressing Shift on the way to Shift+Tab is no edit.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

// Sets an option without letting the group refuse an uncheck.
void setOption(QRadioButton* option, bool on)
{
    // Returning early avoids a toggled signal, and with it MethodSelected, when nothing changes.
    if (option->isChecked() == on) return;
    if (!on) option->setAutoExclusive(false);
    option->setChecked(on);
    option->setAutoExclusive(true);
}

}  // namespace

// Both return references into the shared requests of AppLinks, so an assignment such as flgDraw()
// = true changes that shared state; Form_Load and Cancel reset both.
bool& frmCtrlPanel::flgReCalc()
{
    return AppLinks().controlPanel.requests.flgReCalc;
}
bool& frmCtrlPanel::flgDraw()
{
    return AppLinks().controlPanel.requests.flgDraw;
}

frmCtrlPanel::frmCtrlPanel(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("制御パネル"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size is given in twips and divided by the platform's twips-per-pixel factor.
    setFixedSize(9255 / platform::kTwipsPerPixel, 7080 / platform::kTwipsPerPixel);

    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    auto* method = new QWidget;
    auto* area = new QWidget;
    auto* legend = new QWidget;
    SSTab1->addTab(method, QStringLiteral("計算方法"));
    SSTab1->addTab(area, QStringLiteral("対象地域"));
    SSTab1->addTab(legend, QStringLiteral("作図凡例"));
    buildMethodTab(method);
    buildAreaTab(area);
    buildLegendTab(legend);
    layout->addWidget(SSTab1);

    auto* buttons = new QHBoxLayout;
    CmdUndo = new QPushButton(QStringLiteral("元に戻す"));
    cmdOK = new QPushButton(QStringLiteral("処理開始(&R)"));
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    buttons->addWidget(CmdUndo);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(CmdUndo, &QPushButton::clicked, this, &frmCtrlPanel::CmdUndo_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCtrlPanel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCtrlPanel::cmdCancel_Click);
    // No button of the panel is pressed by Return: a dialog would make the
    // first of them (the data file's browse button) its default.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // designValues touches every control, so it runs only after all three tabs and the buttons
    // exist; loaded_ stays false until Form_Load.
    designValues();
}

void frmCtrlPanel::buildMethodTab(QWidget* tab)
{
    auto* grid = new QGridLayout(tab);

    FrmCalc = new QGroupBox(QStringLiteral("計算方法"));
    auto* calc = new QGridLayout(FrmCalc);
    OptSMR = new QRadioButton(QString::fromUtf8(MethodOfCode(1)->caption));
    OptOstrel = new QRadioButton(QString::fromUtf8(MethodOfCode(2)->caption));
    OptWexley = new QRadioButton(QString::fromUtf8(MethodOfCode(3)->caption));
    OptSorvin = new QRadioButton(QString::fromUtf8(MethodOfCode(4)->caption));
    const std::array<QRadioButton*, 4> options{OptSMR, OptOstrel, OptWexley, OptSorvin};
    // Two options per row: codes 1 and 2 on row 0, codes 3 and 4 on row 1.
    for (int i = 0; i < 4; ++i) {
        calc->addWidget(options[i], i / 2, i % 2);
        options[i]->installEventFilter(this);
        const int32_t code = i + 1;
        connect(options[i], &QRadioButton::toggled, this, [this, code](bool on) {
            // Unchecking the previous option also emits toggled; only the newly checked one runs
            // MethodSelected, and only after Form_Load has started.
            if (!loaded_ || !on) return;
            MethodSelected(code);
            // A selection by the keyboard marks the inputs as a click does.
            if (!readingControl_) flgReCalcSet = true;
        });
    }
    grid->addWidget(FrmCalc, 0, 0);

    FrmRnd = new QGroupBox(QStringLiteral("乱数設定"));
    auto* rnd = new QGridLayout(FrmRnd);
    LblRndSeed = new QLabel(QStringLiteral("初期値"));
    TxtRndSeed = new QLineEdit;
    // The arrows hold the seed to 1..999999 and the repetitions to 1..10000.
    UpDRndSeed = NewArrows(TxtRndSeed, 1, 999999);
    LblRndNloop = new QLabel(QStringLiteral("繰返数"));
    TxtRndNloop = new QLineEdit;
    UpDRndNloop = NewArrows(TxtRndNloop, 1, 10000);
    rnd->addWidget(LblRndSeed, 0, 0);
    rnd->addWidget(TxtRndSeed, 0, 1);
    rnd->addWidget(UpDRndSeed, 0, 2);
    rnd->addWidget(LblRndNloop, 1, 0);
    rnd->addWidget(TxtRndNloop, 1, 1);
    rnd->addWidget(UpDRndNloop, 1, 2);
    TxtRndSeed->installEventFilter(this);
    TxtRndNloop->installEventFilter(this);
    // A seed step only marks the change; a repetition step also runs the RepetitionCycle wrap in
    // UpDRndNloop_Change.
    connect(UpDRndSeed, &platform::TextUpDown::Change, this, [this] { flgReCalcSet = true; });
    connect(UpDRndNloop, &platform::TextUpDown::Change, this, &frmCtrlPanel::UpDRndNloop_Change);
    grid->addWidget(FrmRnd, 0, 1);

    FrmInput = new QGroupBox(QStringLiteral("死亡数等"));
    auto* input = new QGridLayout(FrmInput);
    input->setVerticalSpacing(2);
    TxtDat = new QLineEdit;
    CmdDAT = new QPushButton(QStringLiteral("参照"));
    CmdDatEdit = new QPushButton(QStringLiteral("編集"));
    input->addWidget(TxtDat, 0, 0, 1, 2);
    input->addWidget(CmdDAT, 0, 2);
    input->addWidget(CmdDatEdit, 0, 3);
    OptSbu = new QRadioButton(QStringLiteral("期待死亡数"));
    OptJnk = new QRadioButton(QStringLiteral("人口"));
    auto* type = new QHBoxLayout;
    type->setSpacing(8);
    auto* typeLabel = new QLabel(QStringLiteral("データは死亡数と"));
    // The whole caption stays readable beside the first option.
    typeLabel->setMinimumWidth(typeLabel->sizeHint().width());
    type->addWidget(typeLabel);
    type->addWidget(OptSbu);
    type->addWidget(OptJnk);
    type->addStretch();
    input->addLayout(type, 1, 0, 1, 4);
    input->addWidget(new QLabel(QStringLiteral("緯度・経度")), 2, 0, 1, 4);
    TxtGeo = new QLineEdit;
    CmdGeo = new QPushButton(QStringLiteral("参照"));
    CmdGeoEdit = new QPushButton(QStringLiteral("編集"));
    input->addWidget(TxtGeo, 3, 0, 1, 2);
    input->addWidget(CmdGeo, 3, 2);
    input->addWidget(CmdGeoEdit, 3, 3);
    LblMerger = new QLabel(QStringLiteral("市区町村合併"));
    ChkMgr = new QCheckBox(QStringLiteral("合併データを使用する"));
    input->addWidget(LblMerger, 4, 0);
    input->addWidget(ChkMgr, 4, 1, 1, 3);
    TxtMgr = new QLineEdit;
    CmdMgr = new QPushButton(QStringLiteral("参照"));
    CmdMgrEdit = new QPushButton(QStringLiteral("編集"));
    input->addWidget(TxtMgr, 5, 0, 1, 2);
    input->addWidget(CmdMgr, 5, 2);
    input->addWidget(CmdMgrEdit, 5, 3);
    grid->addWidget(FrmInput, 1, 0, 1, 2);

    FrmOut = new QGroupBox(QStringLiteral("計算結果"));
    auto* out = new QHBoxLayout(FrmOut);
    TxtOut = new QLineEdit;
    CmdOut = new QPushButton(QStringLiteral("参照"));
    out->addWidget(TxtOut);
    out->addWidget(CmdOut);
    grid->addWidget(FrmOut, 2, 0, 1, 2);

    for (QWidget* w : {static_cast<QWidget*>(TxtDat), static_cast<QWidget*>(OptSbu), static_cast<QWidget*>(OptJnk),
                       static_cast<QWidget*>(TxtOut)})
        w->installEventFilter(this);
    // A key marks a text input only when it changes the text (the user's own
    // edits: the panel's changes of these boxes are no key presses).
    for (QLineEdit* box : {TxtDat, TxtOut, TxtRndSeed, TxtRndNloop})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (loaded_) flgReCalcSet = true;
        });
    // textChanged also fires on setText, so once loaded the panel's own writes to these two boxes
    // (reading the control file, browsing) mark a change too, unlike the four boxes above.
    connect(TxtGeo, &QLineEdit::textChanged, this, [this] {
        if (loaded_) flgReCalcSet = true;
    });
    connect(TxtMgr, &QLineEdit::textChanged, this, [this] {
        if (loaded_) flgReCalcSet = true;
    });
    // The tick runs ChkMgr_Click whether set by the user or by the panel, as long as the panel is
    // loaded.
    connect(ChkMgr, &QCheckBox::toggled, this, [this] {
        if (loaded_) ChkMgr_Click();
    });
    connect(CmdDAT, &QPushButton::clicked, this, &frmCtrlPanel::CmdDAT_Click);
    connect(CmdGeo, &QPushButton::clicked, this, &frmCtrlPanel::CmdGeo_Click);
    connect(CmdMgr, &QPushButton::clicked, this, &frmCtrlPanel::CmdMgr_Click);
    connect(CmdOut, &QPushButton::clicked, this, &frmCtrlPanel::CmdOut_Click);
    connect(CmdDatEdit, &QPushButton::clicked, this, &frmCtrlPanel::CmdDatEdit_Click);
    connect(CmdGeoEdit, &QPushButton::clicked, this, &frmCtrlPanel::CmdGeoEdit_Click);
    connect(CmdMgrEdit, &QPushButton::clicked, this, &frmCtrlPanel::CmdMgrEdit_Click);
}

void frmCtrlPanel::buildAreaTab(QWidget* tab)
{
    auto* outer = new QVBoxLayout(tab);
    auto* FraArea = new QGroupBox(QStringLiteral("対象地域"));
    outer->addWidget(FraArea);
    auto* v = new QVBoxLayout(FraArea);

    // The region boxes, roughly where the regions lie on a map.
    auto* top = new QHBoxLayout;
    auto* toggles = new QVBoxLayout;
    auto* regions = new QGridLayout;
    // Row and column of each region box in the grid, by region number; entry 0 is unused.
    const int place[kRegions + 1][2] = {{0, 0}, {0, 5}, {1, 5}, {2, 4}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {3, 0}};
    for (int r = 1; r <= kRegions; ++r) {
        chkChihou[r] = new QCheckBox(TargetAreas::RegionCaption(r));
        regions->addWidget(chkChihou[r], place[r][0], place[r][1]);
        chkChihou[r]->installEventFilter(this);
        connect(chkChihou[r], &QCheckBox::toggled, this, [this, r](bool on) {
            // showingAreas_ is set while ShowAreas writes the boxes, so the panel's own redisplay
            // does not feed back into SetRegion.
            if (!loaded_ || showingAreas_) return;
            flgReCalcSet = true;  // by the mouse or the keyboard
            // SetRegion refills the slots only while Areas.flgChihou is set, which eventFilter
            // does on a mouse press and Form_Load does on opening.
            Areas.SetRegion(r, on);
            ShowAreas();
        });
    }
    cmdChihouSetReset = new QPushButton;
    cmdAllChk = new QPushButton;
    toggles->addWidget(cmdChihouSetReset);
    toggles->addWidget(cmdAllChk);
    toggles->addStretch();
    connect(cmdChihouSetReset, &QPushButton::clicked, this, &frmCtrlPanel::cmdChihouSetReset_Click);
    connect(cmdAllChk, &QPushButton::clicked, this, &frmCtrlPanel::cmdAllChk_Click);
    top->addLayout(toggles);
    top->addSpacing(30);
    top->addLayout(regions, 1);
    v->addLayout(top);

    auto* slotsGrid = new QGridLayout;
    slotsGrid->setHorizontalSpacing(2);
    for (int i = 0; i < kPrefSlots; ++i) {
        chkKen[i] = new QCheckBox;
        cmbKen[i] = new QComboBox;
        cmbKen[i]->setEditable(true);
        cmbKen[i]->addItems(TargetAreas::KenName());
        cmbKen[i]->setMinimumContentsLength(6);
        cmbKen[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(chkKen[i]);
        cell->addWidget(cmbKen[i], 1);
        // Six slots per row: slot 13 sits at row 2, column 1.
        slotsGrid->addLayout(cell, i / 6, i % 6);
        chkKen[i]->installEventFilter(this);
        // A slot's tick and its prefecture are edits of the analysis, by the
        // mouse or the keyboard; the panel's own filling of the slots is none.
        connect(chkKen[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!loaded_ || showingAreas_) return;
            Areas.kenSlots[i].ticked = on;
            flgReCalcSet = true;
        });
        connect(cmbKen[i], &QComboBox::editTextChanged, this, [this, i](const QString& t) {
            if (!loaded_ || showingAreas_) return;
            Areas.kenSlots[i].text = t;
            flgReCalcSet = true;
        });
    }
    v->addLayout(slotsGrid);
    v->addStretch();
}

void frmCtrlPanel::buildLegendTab(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* top = new QGridLayout;
    TxtRNG = new QLineEdit;
    TxtRNG->setToolTip(QStringLiteral("以下の凡例内容を定義したファイルの名です"));
    CmdRNG = new QPushButton(QStringLiteral("参照"));
    TxtTitle = new QLineEdit;
    TxtTitle->setToolTip(QStringLiteral("この凡例の題名です"));
    top->addWidget(new QLabel(QStringLiteral("凡例ファイル名")), 0, 0);
    top->addWidget(TxtRNG, 0, 1);
    top->addWidget(CmdRNG, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("題名")), 1, 0);
    top->addWidget(TxtTitle, 1, 1, 1, 2);
    v->addLayout(top);
    TxtRNG->installEventFilter(this);
    TxtTitle->installEventFilter(this);
    connect(TxtTitle, &QLineEdit::textEdited, this, &frmCtrlPanel::legendEdited);
    connect(CmdRNG, &QPushButton::clicked, this, &frmCtrlPanel::CmdRNG_Click);

    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(1);
    rows->addWidget(new QLabel(QStringLiteral("項目名")), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("背景 前景")), 0, 3, 1, 3);
    rows->addWidget(new QLabel(QStringLiteral("以上")), 0, 7);
    rows->addWidget(new QLabel(QStringLiteral("未満")), 0, 8);
    rows->addWidget(new QLabel(QStringLiteral("市区町村名の表示↓")), 0, 9);
    const int swatchPixels = kSwatchTwips / platform::kTwipsPerPixel;
    for (int i = 0; i < kLegendRows; ++i) {
        const int r = i + 1;
        // Numbers below 10 get a leading blank so the row numbers line up.
        rows->addWidget(new QLabel(i < 9 ? QStringLiteral(" %1").arg(r) : QString::number(r)), r, 0);
        ChkDraw[i] = new QCheckBox;
        ChkDraw[i]->setToolTip(QStringLiteral("この行を有効にします"));
        TxtMei[i] = new QLineEdit;
        TxtMei[i]->setToolTip(QStringLiteral("この行の項目名です"));
        PicCol1[i] = new platform::PictureSurface;
        PicCol1[i]->setFixedSize(swatchPixels, swatchPixels);
        PicCol1[i]->setToolTip(QStringLiteral("パターンの背景色"));
        TxtPtnNo[i] = new QLineEdit;
        TxtPtnNo[i]->setFixedWidth(28);
        // Pattern numbers run 1..7.
        UpDPtn[i] = NewArrows(TxtPtnNo[i], 1, 7);
        UpDPtn[i]->setToolTip(QStringLiteral("パターン変更"));
        PicCol2[i] = new platform::PictureSurface;
        PicCol2[i]->setFixedSize(swatchPixels, swatchPixels);
        PicCol2[i]->setToolTip(QStringLiteral("パターンの前景色（線の色）"));
        TxtMin[i] = new QLineEdit;
        TxtMin[i]->setToolTip(QStringLiteral("この値以上、右枠の値未満を表示します"));
        TxtMax[i] = new QLineEdit;
        TxtMax[i]->setToolTip(QStringLiteral("この値未満、左枠の値以上を表示します"));
        ChkDrawAreaName[i] = new QCheckBox;
        ChkDrawAreaName[i]->setToolTip(QStringLiteral("該当する地域名を表示します"));
        rows->addWidget(ChkDraw[i], r, 1);
        rows->addWidget(TxtMei[i], r, 2);
        rows->addWidget(PicCol1[i], r, 3);
        rows->addWidget(UpDPtn[i], r, 4);
        rows->addWidget(PicCol2[i], r, 5);
        rows->addWidget(TxtPtnNo[i], r, 6);
        rows->addWidget(TxtMin[i], r, 7);
        rows->addWidget(TxtMax[i], r, 8);
        rows->addWidget(ChkDrawAreaName[i], r, 9, Qt::AlignHCenter);
        for (QWidget* w :
             {static_cast<QWidget*>(ChkDraw[i]), static_cast<QWidget*>(TxtMei[i]), static_cast<QWidget*>(TxtMin[i]),
              static_cast<QWidget*>(TxtMax[i]), static_cast<QWidget*>(PicCol1[i]), static_cast<QWidget*>(PicCol2[i])})
            w->installEventFilter(this);
        // Showing area names changes only the drawing, so it raises flgDraw and leaves
        // flgReCalcSet alone.
        connect(ChkDrawAreaName[i], &QCheckBox::toggled, this, [this] {
            if (loaded_) flgDraw() = true;
        });
        // Typed into a legend box or ticked with the keyboard, as with the mouse.
        for (QLineEdit* box : {TxtMei[i], TxtMin[i], TxtMax[i], TxtPtnNo[i]})
            connect(box, &QLineEdit::textEdited, this, &frmCtrlPanel::legendEdited);
        connect(ChkDraw[i], &QCheckBox::clicked, this, &frmCtrlPanel::legendEdited);
        // A pattern step repaints the background swatch with the new hatch, in the line colour of
        // PicCol2.
        connect(UpDPtn[i], &platform::TextUpDown::Change, this, [this, i] {
            flgDraw() = true;
            RepaintSwatch(i);
            PicCol1[i]->Refresh();
        });
    }
    v->addLayout(rows);
    v->addStretch();
}

// The controls as a fresh panel shows them, before Form_Load.
void frmCtrlPanel::designValues()
{
    // loaded_ is cleared first so none of the writes below counts as an edit or raises a request.
    loaded_ = false;
    SSTab1->setCurrentIndex(0);
    for (QRadioButton* o : {OptSMR, OptOstrel, OptWexley, OptSorvin, OptSbu, OptJnk}) setOption(o, false);
    TxtDat->setText(QStringLiteral("NoName.DAT"));
    TxtGeo->setText(QStringLiteral("GEO.DAT"));
    TxtMgr->setText(QStringLiteral("Merger.DAT"));
    TxtOut->setText(QStringLiteral("NoName.OUT"));
    TxtRNG->setText(QStringLiteral("NoName.RNG"));
    TxtRndSeed->setText(QStringLiteral("99999"));
    TxtRndNloop->setText(QStringLiteral("9999"));
    ChkMgr->setChecked(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{FrmRnd, LblRndSeed, TxtRndSeed, UpDRndSeed, LblRndNloop, TxtRndNloop,
                                         UpDRndNloop, cmdAllChk, LblMerger, ChkMgr, CmdMgrEdit, TxtMgr, CmdMgr})
        w->setEnabled(true);
    TxtTitle->clear();
    // An empty LegendRow shows unticked boxes, empty texts, a white fill (0xFFFFFF) and a black
    // line colour.
    for (int i = 0; i < kLegendRows; ++i) ShowLegendRow(i, LegendRow{});
    Areas.Reset();
    ShowAreas();
}

int32_t frmCtrlPanel::ActiveID() const
{
    // With no main form, 0 is used as the window number for the working paths.
    return MainForm ? MainForm->ActiveID : 0;
}

QString frmCtrlPanel::legendPath() const
{
    // Empty only when both PathRng and the typed name are empty, which StageRangeFile,
    // CommitRangeFile and cmdOK test to skip the legend.
    return PathRng + TxtRNG->text();
}

// ---------------------------------------------------------------- lifecycle

int frmCtrlPanel::ShowModal()
{
    // ShowModal loads the panel only when it is not loaded already.
    if (!loaded_) Form_Load();
    const int result = ui::execDialog(*this);
    // A closing from outside leaves every flag as it is.
    if (loaded_) Unload();
    return result;
}

void frmCtrlPanel::Unload(int result)
{
    // Unload runs once per opening: after OK or Cancel have unloaded, ShowModal's own call finds
    // loaded_ false.
    if (!loaded_) return;
    SetHintLine(QString());
    designValues();
    // done is called only while the dialog is shown, so an Unload after exec has returned does not
    // close it again.
    if (isVisible()) QDialog::done(result);
}

void frmCtrlPanel::Form_Load()
{
    // While loading, AreaChk can run several times (directly and from ChkMgr_Click), so a missing
    // data file would otherwise be reported more than once.
    const ShowEachFaultOnce loading(*this);
    designValues();
    loaded_ = true;
    DataPath = DataRoot();
    SetHintLine(QStringLiteral("計算・作図内容を指示します"));
    Areas.Reset();  // every slot "---" and ticked
    // GetFileMaster replaces this with the main form's flgReCalcGo when a working control file
    // already exists.
    flgReCalcSet = true;
    Areas.flgChihou = true;
    // Without a control file name, the main form's control folder with NoName.vlt is used.
    if (FileMaster.isEmpty() && MainForm) FileMaster = MainForm->FldVLT + QStringLiteral("NoName.vlt");
    GetFileMaster();
    // The working legend is refreshed from the cache or the user's legend file before GetRangeFile
    // reads it.
    PrepareRangeTmp();
    // GetRangeFile also returns at once when no control text was read.
    if (!TxtRNG->text().isEmpty()) {
        GetRangeFile();
    } else {
        ui::msgBox(QStringLiteral(".RNGファイルが定義されていません"), ui::Buttons::Ok, ui::Icon::None);
    }
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
    }
    ReloadRange();
    // Filling the controls can raise flgDraw (the area-name boxes) while loaded_ is already set,
    // so both requests are cleared only after all loading.
    flgReCalc() = false;
    flgDraw() = false;
    // Undo is offered only when an undo copy of the control file exists for this window.
    CmdUndo->setEnabled(fs::FileExists(UndoControlPath(DataPath, ActiveID())));
    // The panel opens on its first control: the chosen method.
    QRadioButton* method = OptSMR;
    // The last checked option wins; with none checked the focus goes to the SMR option.
    for (QRadioButton* o : {OptSMR, OptOstrel, OptWexley, OptSorvin})
        if (o->isChecked()) method = o;
    method->setFocus();
}

void frmCtrlPanel::legendEdited()
{
    if (loaded_) flgDraw() = true;
}

void frmCtrlPanel::cmdOK_Click()
{
    // Values that could not be read back as written are refused before
    // anything is written.
    std::optional<QString> problem = CheckLegendFields(TxtTitle->text(), LegendRows());
    // The control fields are checked only when the legend passes, so at most one message is shown.
    if (!problem) problem = CheckControlFields(controlFields());
    if (problem) {
        ui::msgBox(*problem, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Undo is enabled once the fields pass, before any file is written.
    CmdUndo->setEnabled(true);
    // The legend first, then the control file; both are written in full
    // before either replaces its working file. A failure says so and the
    // panel stays open.
    QString error;
    if (!StageRangeFile(&error)) {
        writeFailed(QStringLiteral("凡例ファイル"), error, QStringLiteral("PutRangeFile"));
        return;
    }
    if (!StageFileMaster(&error)) {
        // The legend's staged copy is removed so that no staged file outlives a failed OK.
        fs::DeleteFile(stagingPath(WorkingLegendPath(DataPath, ActiveID())));
        writeFailed(QStringLiteral("制御ファイル"), error, QStringLiteral("PutFileMaster"));
        return;
    }
    if (!CommitRangeFile(&error)) {
        // The legend's commit already removed its own staged copy; only the control's is left to
        // remove.
        fs::DeleteFile(stagingPath(WorkingControlPath(DataPath, ActiveID())));
        writeFailed(QStringLiteral("凡例ファイル"), error, QStringLiteral("PutRangeFile"));
        return;
    }
    if (!CommitFileMaster(&error)) {
        writeFailed(QStringLiteral("制御ファイル"), error, QStringLiteral("PutFileMaster"));
        return;
    }
    // Without a main form the legend confirmation and the calculated-window bookkeeping are
    // skipped.
    if (MainForm) {
        const int32_t n = ActiveID();
        // The same fields as just staged, joined as the file text, from which the legend name and
        // the drawn result file are read back.
        const QString control = ControlFileLines(controlFields()).join(crlf());
        // The working legend written is the one confirmed for the legend file
        // that the control file written with it names.
        if (legendPath().isEmpty())
            ForgetConfirmedLegend(*MainForm, n);
        else
            ConfirmLegend(*MainForm, n, NamedLegendFile(control, MainForm->FldRng), WorkingLegendPath(DataPath, n));
        // A changed analysis is written: the map the window shows is not its map.
        if (flgReCalcSet) MainForm->calculatedWindows.erase(n);
        // Until a calculation of the window's analysis succeeds, OK counts it
        // as changed; so it does when the result file no longer holds what
        // that calculation wrote (another window's calculation rewrote it):
        // a redraw would show other numbers.
        const QString result = DrawnResultFile(control, MainForm->FldOut);
        if (!HoldsOwnResult(*MainForm, n, result)) MainForm->calculatedWindows.erase(n);
        // A window missing from calculatedWindows, whether erased above or never calculated,
        // forces the note on, so DecideOk cannot choose RedrawOnly or AskUnchanged for it.
        if (!MainForm->calculatedWindows.count(n)) flgReCalcSet = true;
    }
    // No ticked slot keeps the panel open; only legend edits (flgDraw set, note clear) redraw; no
    // change at all asks first.
    switch (DecideOk(Areas.AnyTicked(), flgDraw(), flgReCalcSet)) {
    case OkOutcome::NoPrefecture:
        ui::msgBox(QStringLiteral("処理する都道府県を指定してください"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    case OkOutcome::RedrawOnly:
        ui::msgBox(QStringLiteral("再度、作図します"), ui::Buttons::Ok, ui::Icon::Information);
        break;
    case OkOutcome::AskUnchanged:
        if (ui::msgBox(QStringLiteral("制御情報が変更されていませんが、処理しますか"), ui::Buttons::OkCancel,
                       ui::Icon::None) == ui::Answer::Ok)
            flgReCalcSet = true;
        break;
    case OkOutcome::Proceed: break;
    }
    // Only OK copies the panel's note into the shared calculation request.
    flgReCalc() = flgReCalcSet;
    Unload(QDialog::Accepted);
}

void frmCtrlPanel::cmdCancel_Click()
{
    // Cancel clears both requests, so nothing from this opening is calculated or drawn.
    flgReCalc() = false;
    flgDraw() = false;
    Unload();
}

void frmCtrlPanel::reject()
{
    // Escape and other rejections take the Cancel path.
    cmdCancel_Click();
}

void frmCtrlPanel::closeEvent(QCloseEvent* event)
{
    // The close box closes the panel as Cancel does for the drawing: row
    // edits reach the working legend only through OK, so a redraw now could
    // only paint the map again, or paint one from files that belong to no
    // calculation. The calculation request stays as it is.
    flgDraw() = false;
    // Unload closes the dialog through done while it is still shown; accepting the event lets the
    // close go on.
    Unload();
    event->accept();
}

bool frmCtrlPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter only looks at mouse presses and key presses after loading, and it always returns
    // false, so every control still handles its own event.
    if (!loaded_ || (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)) return false;
    const bool press = type == QEvent::MouseButtonPress;
    QWidget* w = qobject_cast<QWidget*>(watched);
    // A press on a disabled control marks nothing.
    if (!w || !w->isEnabled()) return false;

    // Calculation inputs: a mouse press or a key marks the inputs as
    // changed, unless the key only moves the focus.
    if (w == TxtDat || w == TxtOut || w == TxtRndSeed || w == TxtRndNloop || w == OptSbu || w == OptJnk) {
        // Any key other than a focus move marks the inputs, even one that leaves the text as it
        // is.
        if (press || !MovesFocusOnly(static_cast<QKeyEvent*>(event))) flgReCalcSet = true;
        return false;
    }
    if (w == OptSMR || w == OptOstrel || w == OptWexley || w == OptSorvin) {
        if (press) {
            // Checking on the press runs MethodSelected through toggled at once; a press on the
            // option already checked still marks the inputs.
            static_cast<QRadioButton*>(w)->setChecked(true);
            flgReCalcSet = true;
        }
        return false;
    }
    // From here on keys are ignored: the area and legend controls count keyboard edits through
    // their own signals.
    if (!press) return false;
    for (int r = 1; r <= kRegions; ++r) {
        if (w == chkChihou[r]) {
            // Raising flgChihou here lets the toggled handler's SetRegion refill the slots for a
            // mouse click.
            Areas.flgChihou = true;
            flgReCalcSet = true;
            return false;
        }
    }
    for (QCheckBox* ken : chkKen) {
        if (w == ken) {
            flgReCalcSet = true;
            return false;
        }
    }
    // Pressing the title box is counted as a legend change, even before anything is typed.
    if (w == TxtTitle) {
        flgDraw() = true;
        return false;
    }
    if (w == TxtRNG) {
        // A press on the legend name box rereads the working legend and marks the drawing as
        // changed.
        TxtRNG_MouseDown();
        return false;
    }
    for (int i = 0; i < kLegendRows; ++i) {
        if (w == ChkDraw[i] || w == TxtMei[i] || w == TxtMin[i] || w == TxtMax[i]) {
            flgDraw() = true;
            return false;
        }
        if (w == PicCol1[i]) {
            PicCol1_MouseDown(i);
            return false;
        }
        if (w == PicCol2[i]) {
            PicCol2_MouseDown(i);
            return false;
        }
    }
    return false;
}

// ------------------------------------------------------------- control file

void frmCtrlPanel::GetFileMaster()
{
    FileMaster = resolved(FileMaster);
    const int32_t n = ActiveID();
    const QString W = WorkingControlPath(DataPath, n);
    if (fs::FileExists(W)) {
        // An existing working copy is kept, and the note follows the main form's flgReCalcGo,
        // which is cleared below.
        flgReCalcSet = MainForm && MainForm->flgReCalcGo;
    } else if (fs::FileExists(FileMaster)) {
        QString error;
        // The user's control file becomes the working copy, a new analysis for this window.
        if (fs::CopyFile(FileMaster, W, &error)) {
            flgReCalcSet = true;
        } else {
            // The user's file exists: never put the template in its place.
            ui::msgBox(error + ErrorSuffix(QStringLiteral("GetFileMaster")), ui::Buttons::Ok, ui::Icon::Critical);
        }
    }
    if (MainForm) {
        MainForm->flgReCalcGo = false;
        // An analysis replaced from outside (Open, undo, reset) or made anew
        // is not the one this window has calculated.
        if (flgReCalcSet) MainForm->calculatedWindows.erase(n);
    }
    // With neither file, the NoName.vlt template in the data root seeds both the user's file and
    // the working copy.
    if (!fs::FileExists(W) && !fs::FileExists(FileMaster)) {
        const QString templ = DataPath + QStringLiteral("\\NoName.vlt");
        if (fs::FileExists(templ)) {
            fs::CopyFile(templ, FileMaster);
            fs::CopyFile(templ, W);
        } else {
            ui::msgBox(MissingFileMessage(templ, QStringLiteral("GetFileMaster")), ui::Buttons::Ok, ui::Icon::Critical);
        }
    }

    QString T;
    // A missing working file leaves rtfText empty, which later makes GetRangeFile return at once.
    if (fs::FileExists(W)) {
        const text::TextResult read = text::readAll(W);
        if (!read.ok()) {
            // The working copy is a copy of the user's file: name the user's file.
            ui::msgBox(QString(read.error).replace(W, FileMaster) + ErrorSuffix(QStringLiteral("GetFileMaster")),
                       ui::Buttons::Ok, ui::Icon::Critical);
            rtfText.clear();
            return;
        }
        T = read.text;
    }
    rtfText = T;
    const ControlFileTags tags = ReadControlTags(T);

    // Splits a control-file path into folder and name: the name goes into the box, the folder into
    // the panel's path and, through the member pointer, into the matching AppState setting.
    auto takePath = [this](const QString& path, QLineEdit* box, QString& folder, QString AppState::*setting) {
        const SplitPath split = SplitControlPath(path, DataPath);
        box->setText(split.name);
        folder = split.folder;
        if (MainForm) MainForm->*setting = split.folder;
    };

    if (tags.calcData) {
        const QString& v = *tags.calcData;
        // CalcData fields: 1 method, 2 data file, 3 result file, 4 data type, 5 seed, 6
        // repetitions.
        const int32_t method = num::roundedVal(GetItemComma(v, 1));
        // The option's toggled handler still runs MethodSelected, so the random frame and legend
        // follow the method read, but the read is not counted as an edit; the result name it
        // derives is replaced by takePath below.
        readingControl_ = true;
        const std::array<QRadioButton*, 4> options{OptSMR, OptOstrel, OptWexley, OptSorvin};
        if (method >= 1 && method <= 4) {
            setOption(options[method - 1], true);
        } else {
            // A method outside 1..4 leaves no option checked, and SelectedMethod then gives 0.
            for (QRadioButton* o : options) setOption(o, false);
        }
        readingControl_ = false;
        takePath(GetItemComma(v, 2), TxtDat, PathDat, &AppState::FldDat);
        takePath(GetItemComma(v, 3), TxtOut, PathOut, &AppState::FldOut);
        const int32_t type = num::roundedVal(GetItemComma(v, 4));
        // A type other than 1 or 2 leaves both options as they were.
        if (type == 1) setOption(OptSbu, true);
        if (type == 2) setOption(OptJnk, true);
        TxtRndSeed->setText(GetItemComma(v, 5));
        TxtRndNloop->setText(GetItemComma(v, 6));
    }
    if (tags.drawObject) FnmObject = *tags.drawObject;
    if (tags.drawArea) {
        const QString& v = *tags.drawArea;
        // AreaList keeps the list only when its first code reads non-zero, but the slots are
        // applied either way.
        if (num::Val(GetItemComma(v, 1)) != 0) AreaList = v;
        Areas.ApplyCodeList(v);
        ShowAreas();
    }
    if (tags.drawData) {
        const QString mode = GetItemComma(*tags.drawData, 6);
        // Fields 2 and 4 become the drawn columns only when field 6 is "1", "2" or "3"; otherwise
        // the columns keep their previous values.
        if (mode == QStringLiteral("1") || mode == QStringLiteral("2") || mode == QStringLiteral("3")) {
            DrawCol1 = GetItemComma(*tags.drawData, 2);
            DrawCol2 = GetItemComma(*tags.drawData, 4);
        }
    }
    if (tags.rangeFile) takePath(*tags.rangeFile, TxtRNG, PathRng, &AppState::FldRng);
    if (tags.geoFile) takePath(*tags.geoFile, TxtGeo, PathGeo, &AppState::FldGeo);
    if (tags.mergerFile) {
        // ChkMgr_Click is called even when the tick did not change, so the level check and the
        // merger boxes always follow the file.
        ChkMgr->setChecked(num::roundedVal(GetItemComma(*tags.mergerFile, 1)) == 1);
        ChkMgr_Click();
        takePath(GetItemComma(*tags.mergerFile, 2), TxtMgr, PathMgr, &AppState::FldMgr);
    }
    // A last refill with index 0 lays out the slots for the ticked regions and keeps their ticks.
    Areas.chkChihou_Click(0);
    ShowAreas();

    QString name;
    // AreaChk sets AreaLevel from the data file; when it cannot tell, AreaLevel keeps its previous
    // value.
    AreaChk(name);
    // Prefecture data locks the areas and the merger; medical-care areas disable the merger; any
    // other level enables both and runs the merger check again.
    if (AreaLevel == 1) {
        SetPrefMode();
    } else if (AreaLevel == 2) {
        cmdAllChk->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{LblMerger, ChkMgr, CmdMgrEdit, TxtMgr, CmdMgr})
            w->setEnabled(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdAllChk, LblMerger, ChkMgr}) w->setEnabled(true);
        ChkMgr_Click();
    }
}

ControlFileFields frmCtrlPanel::controlFields()
{
    ControlFileFields f;
    f.method = SelectedMethod();
    f.pathDat = PathDat;
    f.txtDat = TxtDat->text();
    f.pathOut = PathOut;
    f.txtOut = TxtOut->text();
    // 0 when neither data-type option is checked.
    f.dataType = OptSbu->isChecked() ? 1 : OptJnk->isChecked() ? 2 : 0;
    f.seed = TxtRndSeed->text();
    f.nloop = TxtRndNloop->text();
    f.fnmObject = FnmObject;
    // The area list is the ticked slots' codes, so a slot edited by hand is written by its first
    // two characters.
    f.areaList = Areas.CodeList();
    f.drawCol1 = DrawCol1;
    f.drawCol2 = DrawCol2;
    f.pathRng = PathRng;
    f.txtRng = TxtRNG->text();
    f.pathGeo = PathGeo;
    f.txtGeo = TxtGeo->text();
    f.merger = ChkMgr->isChecked();
    f.pathMgr = PathMgr;
    f.txtMgr = TxtMgr->text();
    return f;
}

// Each working file is written beside itself first ("<name>new"); only when
// both are written do they replace the working files (the old ones becoming
// the undo copies), so a failed write (a full disk) leaves nothing half done.
QString frmCtrlPanel::stagingPath(const QString& target)
{
    return target + QStringLiteral("new");
}

bool frmCtrlPanel::stage(const QString& target, const QStringList& lines, QString* error)
{
    const QString staging = stagingPath(target);
    // A failed write deletes whatever part of the staged file was written.
    if (text::writeLines(staging, lines, error) == text::Status::Ok) return true;
    fs::DeleteFile(staging);
    return false;
}

bool frmCtrlPanel::commitStaged(const QString& working, const QString& undo, QString* error)
{
    // The current working file becomes the undo copy before the staged one replaces it; the staged
    // copy is deleted whether or not that copy succeeded.
    if (fs::FileExists(working)) fs::CopyFile(working, undo);
    const bool copied = fs::CopyFile(stagingPath(working), working, error);
    fs::DeleteFile(stagingPath(working));
    return copied;
}

bool frmCtrlPanel::StageFileMaster(QString* error)
{
    // The current drive and folder are set to the data root before the control lines are built.
    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    FileMaster = resolved(FileMaster);
    return stage(WorkingControlPath(DataPath, ActiveID()), ControlFileLines(controlFields()), error);
}

bool frmCtrlPanel::CommitFileMaster(QString* error)
{
    const int32_t n = ActiveID();
    const bool copied = commitStaged(WorkingControlPath(DataPath, n), UndoControlPath(DataPath, n), error);
    // ObjKen takes the ticked slots' codes whether or not the copy succeeded.
    if (MainForm) MainForm->ObjKen = Areas.CodeList();
    return copied;
}

void frmCtrlPanel::writeFailed(const QString& what, const QString& error, const QString& procedure)
{
    ui::msgBox(what + QStringLiteral("を書き込めませんでした") + crlf() + error + ErrorSuffix(procedure),
               ui::Buttons::Ok, ui::Icon::Critical);
}

bool frmCtrlPanel::PutFileMaster()
{
    QString error;
    // Staging and committing together writes the control file alone, outside OK's two-file order.
    if (StageFileMaster(&error) && CommitFileMaster(&error)) return true;
    writeFailed(QStringLiteral("制御ファイル"), error, QStringLiteral("PutFileMaster"));
    return false;
}

void frmCtrlPanel::CmdUndo_Click()
{
    // Undo goes back one step only: the button is disabled after use, and both files are read
    // again from the restored copies.
    const int32_t n = ActiveID();
    // The analysis before the last OK is not the one calculated last.
    if (RestoreUndoCopies(MainForm, DataPath, n).control && MainForm) MainForm->calculatedWindows.erase(n);
    CmdUndo->setEnabled(false);
    GetFileMaster();
    GetRangeFile();
}

// ------------------------------------------------------------------- legend

QList<LegendRow> frmCtrlPanel::LegendRows() const
{
    QList<LegendRow> rows;
    for (int i = 0; i < kLegendRows; ++i) {
        LegendRow row;
        // Box states are stored as 1 or 0, colours as the swatches' background colours.
        row.enabled = ChkDraw[i]->isChecked() ? 1 : 0;
        row.name = TxtMei[i]->text();
        row.lower = TxtMin[i]->text();
        row.upper = TxtMax[i]->text();
        row.fill = PicCol1[i]->backColor();
        row.pattern = TxtPtnNo[i]->text();
        row.line = PicCol2[i]->backColor();
        row.showNames = ChkDrawAreaName[i]->isChecked() ? 1 : 0;
        rows << row;
    }
    return rows;
}

void frmCtrlPanel::ShowLegendRow(int i, const LegendRow& row)
{
    // Only a value of exactly 1 ticks a box.
    ChkDraw[i]->setChecked(row.enabled == 1);
    TxtMei[i]->setText(row.name);
    TxtMin[i]->setText(row.lower);
    TxtMax[i]->setText(row.upper);
    PicCol1[i]->setBackColor(row.fill);
    TxtPtnNo[i]->setText(row.pattern);
    PicCol2[i]->setBackColor(row.line);
    // RepaintSwatch reads the pattern box and the line colour, so it runs after both are set.
    RepaintSwatch(i);
    ChkDrawAreaName[i]->setChecked(row.showNames == 1);
}

void frmCtrlPanel::RepaintSwatch(int i)
{
    platform::PictureSurface* swatch = PicCol1[i];
    swatch->setBackColor(swatch->backColor());  // clears it
    // The typed pattern number is rounded and turned into a fill style; the hatch lines take the
    // line colour from PicCol2.
    swatch->setFillStyle(FillStyleOfPattern(num::roundedVal(TxtPtnNo[i]->text())));
    swatch->setFillColor(PicCol2[i]->backColor());
    polygon drawer;
    drawer.Device(swatch);
    // The polygon is a square over the whole swatch in twips, filled with the hatch.
    drawer.Point(0, 0);
    drawer.Point(kSwatchTwips, 0);
    drawer.Point(kSwatchTwips, kSwatchTwips);
    drawer.Point(0, kSwatchTwips);
    drawer.Draw();
}

bool frmCtrlPanel::StageRangeFile(QString* error)
{
    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    if (legendPath().isEmpty()) return true;  // nothing is written
    // The working legend's path is staged, not the user's legend file.
    return stage(WorkingLegendPath(DataPath, ActiveID()), LegendLines(TxtTitle->text(), LegendRows()), error);
}

bool frmCtrlPanel::CommitRangeFile(QString* error)
{
    if (legendPath().isEmpty()) return true;
    const int32_t n = ActiveID();
    const QString working = WorkingLegendPath(DataPath, n);
    const bool copied = commitStaged(working, UndoLegendPath(DataPath, n), error);
    // On success the working legend is also copied to the cache for this window and legend name,
    // which PrepareRangeTmp prefers on the next opening; the user's legend file is not written.
    if (copied) fs::CopyFile(working, LegendCachePath(DataPath, n, legendPath()));
    return copied;
}

bool frmCtrlPanel::PutRangeFile()
{
    QString error;
    if (StageRangeFile(&error) && CommitRangeFile(&error)) return true;
    writeFailed(QStringLiteral("凡例ファイル"), error, QStringLiteral("PutRangeFile"));
    return false;
}

void frmCtrlPanel::GetRangeFile()
{
    // Nothing is read before a control file has been read into rtfText.
    if (FileMaster.isEmpty() || rtfText.isEmpty()) return;
    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    const int32_t n = ActiveID();
    const QString path = legendPath();
    const QString working = WorkingLegendPath(DataPath, n);
    // A missing legend file is created from its default, which also overwrites the working copy:
    // for "<folder>\kenA_SMR.rng" the default is DataPath + "\default_SMR.rng".
    if (!fs::FileExists(path)) {
        // The notice is shown only at ChatLevel 2; the copy happens either way.
        if (MainForm && MainForm->ChatLevel == 2)
            ui::msgBox(QStringLiteral("既定ファイルをコピーし") + crlf() + path + crlf() +
                           QStringLiteral("を準備します"),
                       ui::Buttons::Ok, ui::Icon::Exclamation);
        const QString def = DefaultLegendPath(DataPath, path);
        if (fs::FileExists(def)) {
            fs::CopyFile(def, path);
            fs::CopyFile(def, working);
        }
    }
    // Without a working legend the rows keep what they show.
    if (!fs::FileExists(working)) return;
    const text::LinesResult read = text::readLines(working);
    if (!read.ok()) {
        // The working legend is a copy of the user's legend file: name that one.
        ReportOnce(QString(read.error).replace(working, path) + ErrorSuffix(QStringLiteral("GetRangeFile")));
        return;
    }
    // Rows the file lacks keep their current values, and an empty file leaves the title as it is.
    const LegendRead legend = ParseLegend(read.lines);
    if (legend.title) TxtTitle->setText(*legend.title);
    for (int i = 0; i < legend.rows.size(); ++i) ShowLegendRow(i, legend.rows[i]);
}

void frmCtrlPanel::PrepareRangeTmp()
{
    const int32_t n = ActiveID();
    const QString cache = LegendCachePath(DataPath, n, legendPath());
    const QString working = WorkingLegendPath(DataPath, n);
    // A cached legend for this window and legend name wins over the user's file, so a legend
    // confirmed by OK comes back on reopening.
    if (fs::FileExists(cache)) {
        fs::CopyFile(cache, working);
    } else if (fs::FileExists(legendPath())) {
        // With neither file present the working legend stays as it was.
        fs::CopyFile(legendPath(), working);
    }
}

void frmCtrlPanel::ReloadRange()
{
    // An empty legend name reads nothing.
    if (!TxtRNG->text().isEmpty()) GetRangeFile();
}

void frmCtrlPanel::PicCol1_MouseDown(int i)
{
    // The drawing is marked as changed even when the colour dialog is cancelled.
    flgDraw() = true;
    // Only a chosen colour is stored and repainted.
    if (auto colour = ui::chooseColor(PicCol1[i]->backColor(), QStringLiteral("背景色"))) {
        PicCol1[i]->setBackColor(*colour);
        RepaintSwatch(i);
    }
}

void frmCtrlPanel::PicCol2_MouseDown(int i)
{
    flgDraw() = true;
    if (auto colour = ui::chooseColor(PicCol2[i]->backColor(), QStringLiteral("前景色（パターン線の色）"))) {
        PicCol2[i]->setBackColor(*colour);
        RepaintSwatch(i);
    }
}

void frmCtrlPanel::TxtRNG_MouseDown()
{
    // The legend is reread before the drawing is marked changed, so rows edited but not yet
    // confirmed by OK are replaced by the working legend.
    GetRangeFile();
    flgDraw() = true;
}

// ------------------------------------------------------------- target areas

// The areas' state into the widgets. The handlers have already run on that
// state, so the widgets' own change signals are ignored meanwhile.
void frmCtrlPanel::ShowAreas()
{
    // The flag spans every widget write below, including the region boxes, whose toggled handlers
    // would otherwise call SetRegion again.
    showingAreas_ = true;
    for (int i = 0; i < kPrefSlots; ++i) {
        const PrefSlot& slot = Areas.kenSlots[i];
        // Only a differing text is written, so an unchanged slot keeps its edit cursor where it
        // was.
        if (cmbKen[i]->currentText() != slot.text) {
            cmbKen[i]->setEditText(slot.text);
            // A name wider than its box ("30和歌山県") shows from its start, code first.
            cmbKen[i]->lineEdit()->setCursorPosition(0);
        }
        // setChecked emits toggled only on a change, and that signal is ignored while
        // showingAreas_ is set.
        chkKen[i]->setChecked(slot.ticked);
        chkKen[i]->setEnabled(slot.enabled);
        cmbKen[i]->setEnabled(slot.enabled);
    }
    for (int r = 1; r <= kRegions; ++r) {
        chkChihou[r]->setChecked(Areas.region[r]);
        chkChihou[r]->setEnabled(Areas.regionEnabled[r]);
    }
    cmdChihouSetReset->setText(Areas.setResetCaption);
    cmdAllChk->setText(Areas.allChkCaption);
    showingAreas_ = false;
}

// The two toggle buttons change the target areas: edits of the analysis.
void frmCtrlPanel::cmdChihouSetReset_Click()
{
    Areas.cmdChihouSetReset_Click();
    ShowAreas();
    flgReCalcSet = true;
}

void frmCtrlPanel::cmdAllChk_Click()
{
    Areas.cmdAllChk_Click();
    ShowAreas();
    flgReCalcSet = true;
}

frmCtrlPanel::ShowEachFaultOnce::ShowEachFaultOnce(frmCtrlPanel& panel)
    : panel_(panel)
{
    // Only the outermost guard clears the list, so nested guards share one set of faults already
    // shown.
    if (panel_.onceDepth_++ == 0) panel_.reportedFaults_.clear();
}

frmCtrlPanel::ShowEachFaultOnce::~ShowEachFaultOnce()
{
    // The list is kept after the guard ends; outside any guard ReportOnce does not consult it.
    --panel_.onceDepth_;
}

void frmCtrlPanel::ReportOnce(const QString& fault)
{
    // Outside any guard each fault is shown every time.
    if (onceDepth_ > 0) {
        if (reportedFaults_.contains(fault)) return;
        reportedFaults_ << fault;
    }
    ui::msgBox(fault, ui::Buttons::Ok, ui::Icon::Critical);
}

void frmCtrlPanel::AreaChk(QString& levelName)
{
    // The data file is PathDat joined with the name in the box.
    const QString path = PathDat + TxtDat->text();
    if (!fs::FileExists(path)) {
        ReportOnce(MissingFileMessage(path, QStringLiteral("AreaChk")));
        return;
    }
    const text::LinesResult read = text::readLines(path);
    if (!read.ok()) {
        ReportOnce(read.error);
        return;
    }
    // When no line decides, AreaLevel and levelName keep the values they had.
    if (const auto level = DetectAreaLevel(read.lines)) {
        AreaLevel = *level;
        levelName = AreaLevelName(*level);
    }
}

void frmCtrlPanel::SetPrefMode()
{
    // Prefecture-level data leaves no area choice and no merger data.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAllChk, LblMerger, ChkMgr, CmdMgrEdit, TxtMgr, CmdMgr})
        w->setEnabled(false);
    Areas.SetPrefMode();
    ShowAreas();
}

void frmCtrlPanel::SetDrawArea()
{
    // AreaList is applied with its own refill, then shown.
    Areas.SetDrawArea(AreaList);
    ShowAreas();
}

void frmCtrlPanel::ChkMgr_Click()
{
    // Any run marks the inputs as changed, including the runs made while reading a control file.
    flgReCalcSet = true;
    QString name;
    AreaChk(name);
    // Merger data needs municipality data (level 3); for medical-care areas the message reads
    // "エリアが医療圏の場合、合併データは使用できません".
    if (AreaLevel != 3 && ChkMgr->isChecked()) {
        ui::msgBox(QStringLiteral("エリアが") + name + QStringLiteral("の場合、合併データは使用できません"),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        ChkMgr->setChecked(false);  // runs this handler again
    }
    // The second run started by the uncheck finds the box unticked, so it ends with flgMgr false
    // and the merger boxes disabled.
    flgMgr = ChkMgr->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CmdMgr, TxtMgr, CmdMgrEdit}) w->setEnabled(flgMgr);
}

// ------------------------------------------------------------------- method

int32_t frmCtrlPanel::SelectedMethod() const
{
    // The first checked option gives the code; 0 when none is checked.
    if (OptSMR->isChecked()) return 1;
    if (OptOstrel->isChecked()) return 2;
    if (OptWexley->isChecked()) return 3;
    if (OptSorvin->isChecked()) return 4;
    return 0;
}

void frmCtrlPanel::MethodSelected(int32_t code)
{
    const Method* m = MethodOfCode(code);
    if (!m) return;
    // The drawn columns always pair "2" with the method's column: "5" for SMR, "6" for OSTREL.
    DrawCol1 = QStringLiteral("2");
    DrawCol2 = QString::fromLatin1(m->drawCol2);
    TxtOut->setText(TxtOut->text().trimmed());
    // An empty result name stays empty, and then the legend name is not changed either.
    if (!TxtOut->text().isEmpty()) {
        TxtOut->setText(ResultNameForMethod(TxtOut->text(), QString::fromLatin1(m->extension)));
        TxtRNG->setText(LegendNameForMethod(TxtDat->text(), QString::fromLatin1(m->legendSuffix)));
    }
    // The new legend name gets its working legend, which SetRndOn or SetRndOff then reads through
    // GetRangeFile.
    PrepareRangeTmp();
    // Only methods 3 and 4 use the random-number settings.
    if (m->randomFrame) {
        SetRndOn();
    } else {
        SetRndOff();
    }
}

void frmCtrlPanel::SetRndOff()
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrmRnd, LblRndSeed, TxtRndSeed, UpDRndSeed, LblRndNloop,
                                                      TxtRndNloop, UpDRndNloop})
        w->setEnabled(false);
    // Both SetRndOff and SetRndOn reread the legend after switching the frame.
    GetRangeFile();
}

void frmCtrlPanel::SetRndOn()
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrmRnd, LblRndSeed, TxtRndSeed, UpDRndSeed, LblRndNloop,
                                                      TxtRndNloop, UpDRndNloop})
        w->setEnabled(true);
    GetRangeFile();
}

void frmCtrlPanel::UpDRndNloop_Change()
{
    flgReCalcSet = true;
    // The repetition box wraps after the step: 10000 becomes 9, 8 becomes 9999, 10 becomes 99;
    // other values stay.
    TxtRndNloop->setText(RepetitionCycle(TxtRndNloop->text()));
}

// --------------------------------------------------------------- data files

bool frmCtrlPanel::browse(const QString& filter, const QString& initialFolder, QString& folder, QString& chosenName,
                          QString* mainFolder)
{
    ui::FileDialogOptions options;
    options.title = kSelectTitle;
    options.filter = filter;
    options.initialFolder = initialFolder;
    const std::optional<QString> chosen = ui::openFile(options);
    // A cancelled dialog changes no path, name or setting.
    if (!chosen) return false;
    folder = GetFolderPath(*chosen);
    // The main form's folder setting, when given, follows the chosen folder.
    if (mainFolder) *mainFolder = folder;
    chosenName = GetFileName(*chosen);
    return true;
}

void frmCtrlPanel::CmdDAT_Click()
{
    QString* setting = MainForm ? &MainForm->FldDat : nullptr;
    // A setting beginning with "." is taken below the data root; without a main form the empty
    // setting is passed.
    const QString initial = DialogFolder(setting ? *setting : QString(), DataRoot());
    QString name;
    if (!browse(QStringLiteral("死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*"), initial, PathDat, name, setting)) return;
    TxtDat->setText(name);

    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    // The new data name carries into the other names: data "kenB.DAT" turns result "kenA.SMR" into
    // "kenB.SMR" and legend "kenA_SMR.rng" into "kenB_SMR.rng".
    TxtOut->setText(ResultNameForData(TxtDat->text(), TxtOut->text()));
    TxtRNG->setText(LegendNameForData(TxtDat->text(), TxtRNG->text()));
    // Folders differing only in case count as the same; a real change offers to move the result
    // and legend folders as well.
    if (PathDat.compare(initial, Qt::CaseInsensitive) != 0) {
        const QString question =
            QStringLiteral("フォルダが変更されました") + crlf() + initial + crlf() + PathDat + crlf() +
            QStringLiteral("計算結果と作図凡例を保存するフォルダも、これと同じフォルダに変更しますか？");
        if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes) {
            PathOut = PathDat;
            PathRng = PathDat;
            if (MainForm) {
                MainForm->FldOut = PathDat;
                MainForm->FldRng = PathDat;
            }
        }
    }
    QString levelName;
    AreaChk(levelName);
    // The level branches match GetFileMaster's; non-prefecture data also re-enables every slot and
    // region box and applies the area list again.
    if (AreaLevel == 1) {
        SetPrefMode();
    } else {
        if (AreaLevel == 2) {
            cmdAllChk->setEnabled(true);
            for (QWidget* w : std::initializer_list<QWidget*>{LblMerger, ChkMgr, CmdMgrEdit, TxtMgr, CmdMgr})
                w->setEnabled(false);
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{cmdAllChk, LblMerger, ChkMgr}) w->setEnabled(true);
            ChkMgr_Click();
        }
        Areas.EnableAll();
        // A default area list reading 0 becomes all 47 codes, "1,2,...,47".
        if (MainForm && num::Val(MainForm->DefArea) == 0) {
            QStringList all;
            for (int i = 1; i <= 47; ++i) all << QString::number(i);
            MainForm->DefArea = all.join(',');
        }
        // An area list reading 0 falls back to the default list.
        if (num::Val(AreaList) == 0) AreaList = MainForm ? MainForm->DefArea : QString();
        SetDrawArea();
    }
    flgReCalcSet = true;
}

void frmCtrlPanel::CmdGeo_Click()
{
    QString* setting = MainForm ? &MainForm->FldGeo : nullptr;
    const QString initial = DialogFolder(setting ? *setting : QString(), DataRoot());
    QString name;
    // The dialog takes the folder without its trailing backslash.
    if (!browse(QStringLiteral("緯度経度test (*.DAT)|*.DAT|すべて(*.*)|*.*"), initial.left(initial.size() - 1), PathGeo,
                name, setting))
        return;
    TxtGeo->setText(name);
    flgReCalcSet = true;
}

void frmCtrlPanel::CmdMgr_Click()
{
    QString* setting = MainForm ? &MainForm->FldMgr : nullptr;
    QString name;
    if (!browse(QStringLiteral("合併 (*.DAT)|*.DAT|すべて(*.*)|*.*"),
                DialogFolder(setting ? *setting : QString(), DataRoot()), PathMgr, name, setting))
        return;
    TxtMgr->setText(name);
    flgReCalcSet = true;
}

void frmCtrlPanel::CmdOut_Click()
{
    QString* setting = MainForm ? &MainForm->FldOut : nullptr;
    const Method* m = MethodOfCode(SelectedMethod());
    // With no method chosen the dialog gets an empty filter.
    const QString filter = m ? QString::fromUtf8(m->resultFilter) : QString();
    QString name;
    if (!browse(filter, setting ? *setting : QString(), PathOut, name, setting)) return;
    TxtOut->setText(name);
    flgReCalcSet = true;
}

void frmCtrlPanel::CmdRNG_Click()
{
    QString* setting = MainForm ? &MainForm->FldRng : nullptr;
    QString name;
    if (!browse(QStringLiteral("凡例ﾌｧｲﾙ (*.rng)|*.rng|すべて(*.*)|*.*"), setting ? *setting : QString(), PathRng, name,
                setting))
        return;
    // Choosing a legend file only sets its name; the rows are read when the name box is pressed or
    // the method changes.
    TxtRNG->setText(name);
}

void frmCtrlPanel::CmdDatEdit_Click()
{
    // An unset folder setting becomes DataRoot + "\Data\Source\" before the file path is built.
    if (MainForm && MainForm->FldDat.isEmpty()) MainForm->FldDat = DataRoot() + QStringLiteral("\\Data\\Source\\");
    FileEdit(MainForm ? MainForm->EditorName : QString(), (MainForm ? MainForm->FldDat : QString()) + TxtDat->text(),
             QStringLiteral("DAT"));
}

void frmCtrlPanel::CmdGeoEdit_Click()
{
    if (MainForm && MainForm->FldGeo.isEmpty()) MainForm->FldGeo = DataRoot() + QStringLiteral("\\Data\\Source\\");
    FileEdit(MainForm ? MainForm->EditorName : QString(), (MainForm ? MainForm->FldGeo : QString()) + TxtGeo->text(),
             QStringLiteral("GEO"));
}

void frmCtrlPanel::CmdMgrEdit_Click()
{
    if (MainForm && MainForm->FldMgr.isEmpty()) MainForm->FldMgr = DataRoot() + QStringLiteral("\\Data\\Source\\");
    FileEdit(MainForm ? MainForm->EditorName : QString(), (MainForm ? MainForm->FldMgr : QString()) + TxtMgr->text(),
             QStringLiteral("MGR"));
}

void frmCtrlPanel::FileEdit(const QString& editor, const QString& file, const QString& kind)
{
    // A bare program name is also looked for on the host's search path.
    const bool bareName = !editor.isEmpty() && !editor.contains('\\') && !editor.contains('/') && !editor.contains(':');
    // The editor counts as found when its path exists, or when a bare name is found on the search
    // path.
    const bool editorFound = fs::FileExists(editor) || (bareName && !QStandardPaths::findExecutable(editor).isEmpty());
    if (!editorFound) {
        ui::msgBox(QStringLiteral("エディタ：") + editor + QStringLiteral("がありません") + crlf(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    // A missing file offers the matching browse button instead of the editor, picked by kind.
    if (!fs::FileExists(file)) {
        const QString question = QStringLiteral("ファイル：") + file + QStringLiteral("がありません") + crlf() +
                                 QStringLiteral("参照しますか？");
        if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes) {
            if (kind == QStringLiteral("DAT")) CmdDAT_Click();
            if (kind == QStringLiteral("GEO")) CmdGeo_Click();
            if (kind == QStringLiteral("MGR")) CmdMgr_Click();
            flgReCalcSet = true;
        }
        return;
    }
    // The editor starts in the file's own folder; the current folder is set back to the data root
    // afterwards.
    const QString folder = GetFolderPath(fs::fullPath(file));
    fs::ChDrive(folder);
    fs::ChDir(folder);
    // One argument, the file's own host path, and no shell: any name reaches
    // the editor as it is.
    const QString hostPath = QString::fromStdString(fs::toHost(file).string());
    // A launch failure is reported with the editor's name and the error text; the panel stays
    // open.
    QString error;
    if (!velatra::platform::process::startDetached(editor, {hostPath}, folder, &error)) {
        ui::msgBox(QStringLiteral("エディタを起動できません：") + editor + crlf() + error, ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
    // The data root is set again whether or not the editor started.
    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    // Opening a file for editing marks the inputs as changed, since the file may change outside
    // the panel.
    flgReCalcSet = true;
}

namespace {
frmCtrlPanel* thePanel = nullptr;
}

frmCtrlPanel& CtrlPanel()
{
    if (!thePanel) thePanel = new frmCtrlPanel;  // never destroyed
    return *thePanel;
}

frmCtrlPanel* CtrlPanelIfMade()
{
    // nullptr until CtrlPanel has made the panel.
    return thePanel;
}

}  // namespace velatra
