/*
 * The options dialog, built in code as three tabs (calculation levels, drawing margin, zoom and
 * colours, and reply level and editor) with OK and Cancel. Values move between the controls and a
 * plain OptionsControlValues record through ControlValues and ShowControlValues. GetInitFile reads
 * the vlt.ini lines into that record and into the main window's SettingsState. PutInitFile writes
 * the record out and then reads it back. The loaded_ flag makes EnsureLoaded run Form_Load only
 * once until Unload clears it, so callers such as CanvasColor get the file's values without
 * showing the dialog. Colour picks go straight into the main window's state and ask it to redraw.
 */
#include "frmOptions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ColorBox.h"
#include "Common.h"
#include "HintLine.h"
#include "RGB.h"
#include "SettingsFile.h"
#include "frmMain.h"
#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/text.h"
#include "platform/text_up_down.h"
#include "platform/ui.h"

namespace velatra {

namespace {

// This message is shown both when the file cannot be read and when ApplySettingsLines reports that
// its lines were not applied.
const QString kReadFailed =
    QStringLiteral("vlt.iniの読み込みに失敗しました") + ErrorSuffix(QStringLiteral("GetInitFile"));
const QString kWriteFailed =
    QStringLiteral("vlt.iniの書き込みに失敗しました") + ErrorSuffix(QStringLiteral("PutInitFile"));

// Both radio buttons share the frame as their parent, so Qt's auto-exclusivity unchecks one when
// the other is checked. They are handed back through the reference parameters so the constructor
// can store them in members.
QGroupBox* OptionPair(const QString& caption, QRadioButton*& first, const QString& firstText, QRadioButton*& second,
                      const QString& secondText)
{
    auto* frame = new QGroupBox(caption);
    first = new QRadioButton(firstText, frame);
    second = new QRadioButton(secondText, frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(first);
    layout->addWidget(second);
    return frame;
}

// A labelled percent box with its spin arrows.
QGroupBox* PercentBox(const QString& caption, const QString& label, QLineEdit*& box, platform::TextUpDown*& arrows,
                      int minimum, int maximum)
{
    // The "10" is only start text; the constructor's ShowControlValues call replaces it with the
    // record's value.
    auto* frame = new QGroupBox(caption);
    box = new QLineEdit(QStringLiteral("10"), frame);
    box->setFixedWidth(60);
    arrows = new platform::TextUpDown(box, minimum, maximum, 10, frame);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(new QLabel(label, frame));
    layout->addWidget(box);
    layout->addWidget(arrows);
    layout->addStretch();
    return frame;
}

// Every swatch is a fixed 48×24 ColorBox; its colour comes later from ShowControlValues or
// PickColour.
ColorBox* NewColourBox()
{
    auto* box = new ColorBox;
    box->setFixedSize(48, 24);
    return box;
}

// Zero margins and centred alignment keep the three boundary swatches and their captions tight in
// one row.
QWidget* LabelledBox(const QString& label, ColorBox* box)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, holder), 0, Qt::AlignHCenter);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    return holder;
}

// The trailing stretch keeps the content at its own size at the left, instead of letting it widen
// with the frame.
QGroupBox* Framed(const QString& caption, QWidget* content)
{
    auto* frame = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(content, 0, Qt::AlignLeft);
    layout->addStretch();
    return frame;
}

}  // namespace

// The constructor only builds the controls and shows the default record; the file is not read
// until EnsureLoaded runs Form_Load.
frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , SSTab1(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("オプション"));
    // The fixed size is given in twips and divided by kTwipsPerPixel to get pixels.
    setFixedSize(6330 / platform::kTwipsPerPixel, 6720 / platform::kTwipsPerPixel);

    // Tab "計算": the significance levels.
    auto* calcTab = new QWidget;
    auto* levels = new QGroupBox(QStringLiteral("有意水準"), calcTab);
    auto* levelsLayout = new QHBoxLayout(levels);
    // The first button of each pair is the 0.01 level; ControlValues records only whether that one
    // is checked.
    levelsLayout->addWidget(
        OptionPair(QStringLiteral("Wexley"), OptW1, QStringLiteral("0.01"), OptW5, QStringLiteral("0.05")));
    levelsLayout->addWidget(
        OptionPair(QStringLiteral("Brannock"), OptB1, QStringLiteral("0.01"), OptB5, QStringLiteral("0.05")));
    auto* calcLayout = new QVBoxLayout(calcTab);
    calcLayout->addWidget(levels);
    calcLayout->addStretch();

    // Tab "作図": margin, zoom step and the five colours.
    auto* drawTab = new QWidget;
    PicMKenBCol = NewColourBox();
    PicSKenBCol = NewColourBox();
    PicAreaBCol = NewColourBox();
    PicCanvasCol = NewColourBox();
    PicLakeCol = NewColourBox();
    auto* bounds = new QGroupBox(QStringLiteral("境界線の色"), drawTab);
    auto* boundsLayout = new QHBoxLayout(bounds);
    boundsLayout->addWidget(LabelledBox(QStringLiteral("対象都道府県"), PicMKenBCol));
    boundsLayout->addWidget(LabelledBox(QStringLiteral("周辺都道府県"), PicSKenBCol));
    boundsLayout->addWidget(LabelledBox(QStringLiteral("対象市区町村"), PicAreaBCol));
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(Framed(QStringLiteral("キャンバスの色"), PicCanvasCol));
    colourRow->addWidget(Framed(QStringLiteral("湖沼の色"), PicLakeCol));
    auto* drawLayout = new QVBoxLayout(drawTab);
    // The margin percentage may go from -90 to 90, while the zoom percentage runs only from 0 to
    // 100.
    drawLayout->addWidget(
        PercentBox(QStringLiteral("配置"), QStringLiteral("余白割合％"), TxtYohaku, updYohaku, -90, 90));
    drawLayout->addWidget(
        PercentBox(QStringLiteral("地図調整"), QStringLiteral("作図倍率％"), txtMapBy, updMapBy, 0, 100));
    drawLayout->addWidget(bounds);
    drawLayout->addLayout(colourRow);
    drawLayout->addStretch();

    // Tab "応答": message level and editor.
    auto* replyTab = new QWidget;
    auto* editor = new QGroupBox(QStringLiteral("使用するエディタ"), replyTab);
    TxtEditorName = new QLineEdit(QStringLiteral("wordpad.exe"), editor);
    CmdEditorSearch = new QPushButton(QStringLiteral("参照"), editor);
    auto* editorLayout = new QHBoxLayout(editor);
    editorLayout->addWidget(TxtEditorName, 1);
    editorLayout->addWidget(CmdEditorSearch);
    auto* replyLayout = new QVBoxLayout(replyTab);
    replyLayout->addWidget(OptionPair(QStringLiteral("Velatraからの処理状況の報告"), optChatL1,
                                      QStringLiteral("簡素化する"), optChatL2, QStringLiteral("詳細にする")));
    replyLayout->addWidget(editor);
    replyLayout->addStretch();

    SSTab1->addTab(calcTab, QStringLiteral("計算"));
    SSTab1->addTab(drawTab, QStringLiteral("作図"));
    SSTab1->addTab(replyTab, QStringLiteral("応答"));

    // With auto-default off, a button does not become the default when it takes focus, so pressing
    // Enter in a text box presses neither OK nor Cancel.
    cmdOK = new QPushButton(QStringLiteral("OK(&O)"), this);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    ShowControlValues(OptionsControlValues{});

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(CmdEditorSearch, &QPushButton::clicked, this, &frmOptions::CmdEditorSearch_Click);
    connect(PicMKenBCol, &ColorBox::clicked, this, &frmOptions::PicMKenBCol_Click);
    connect(PicSKenBCol, &ColorBox::clicked, this, &frmOptions::PicSKenBCol_Click);
    connect(PicAreaBCol, &ColorBox::clicked, this, &frmOptions::PicAreaBCol_Click);
    connect(PicCanvasCol, &ColorBox::clicked, this, &frmOptions::PicCanvasCol_Click);
    connect(PicLakeCol, &ColorBox::clicked, this, &frmOptions::PicLakeCol_Click);
}

// Only the first button of each pair is read; the exclusive second one is implied by the first
// being unchecked.
OptionsControlValues frmOptions::ControlValues() const
{
    OptionsControlValues values;
    values.OptW1 = OptW1->isChecked();
    values.OptB1 = OptB1->isChecked();
    values.optChatL1 = optChatL1->isChecked();
    values.TxtYohaku = TxtYohaku->text();
    values.txtMapBy = txtMapBy->text();
    values.PicMKenBCol = PicMKenBCol->BackColor();
    values.PicSKenBCol = PicSKenBCol->BackColor();
    values.PicAreaBCol = PicAreaBCol->BackColor();
    values.PicCanvasCol = PicCanvasCol->BackColor();
    values.PicLakeCol = PicLakeCol->BackColor();
    values.TxtEditorName = TxtEditorName->text();
    return values;
}

// Only one button per pair is checked explicitly, and auto-exclusivity clears its partner.
void frmOptions::ShowControlValues(const OptionsControlValues& values)
{
    (values.OptW1 ? OptW1 : OptW5)->setChecked(true);
    (values.OptB1 ? OptB1 : OptB5)->setChecked(true);
    (values.optChatL1 ? optChatL1 : optChatL2)->setChecked(true);
    TxtYohaku->setText(values.TxtYohaku);
    txtMapBy->setText(values.txtMapBy);
    PicMKenBCol->SetBackColor(values.PicMKenBCol);
    PicSKenBCol->SetBackColor(values.PicSKenBCol);
    PicAreaBCol->SetBackColor(values.PicAreaBCol);
    PicCanvasCol->SetBackColor(values.PicCanvasCol);
    PicLakeCol->SetBackColor(values.PicLakeCol);
    TxtEditorName->setText(values.TxtEditorName);
}

void frmOptions::EnsureLoaded()
{
    if (!loaded_) Form_Load();
}

// DataPath must be set before GetInitFile, because SettingsFilePath builds the file name from it.
void frmOptions::Form_Load()
{
    loaded_ = true;
    DataPath = DataRoot();
    SetHintLine(QStringLiteral("全体に共通の基本的なオプションを指定します"));
    GetInitFile();
}

// This returns early when the dialog is not loaded, so repeated calls do nothing. done ends a
// running exec before the controls are reset to their defaults, and the next load then reads the
// file over those defaults.
void frmOptions::Unload()
{
    if (!loaded_) return;
    loaded_ = false;
    if (isVisible()) done(QDialog::Rejected);
    hide();
    SetHintLine(QString());
    ShowControlValues(OptionsControlValues{});
    SSTab1->setCurrentIndex(0);
}

// Reparenting passes the current window flags, so the dialog keeps its dialog frame. The result is
// what exec returns: Accepted after OK, Rejected after Cancel, Esc or the close box.
int frmOptions::ShowModal(QWidget* owner)
{
    EnsureLoaded();
    if (owner && parentWidget() != owner) setParent(owner, windowFlags());
    if (owner) move(owner->geometry().center() - rect().center());
    return exec();
}

// The dialog is loaded first, so a caller that never opened it still gets the colour read from the
// file.
int32_t frmOptions::CanvasColor()
{
    EnsureLoaded();
    return PicCanvasCol->BackColor();
}

// The name is built with a backslash; a DataPath of C:\Velatra gives C:\Velatra\vlt.ini.
QString frmOptions::SettingsFilePath() const
{
    return DataPath + QStringLiteral("\\vlt.ini");
}

// On a read failure only the message shows, and the controls and the main window state stay as
// they were.
void frmOptions::GetInitFile()
{
    const velatra::platform::text::LinesResult file = velatra::platform::text::readLines(SettingsFilePath());
    if (!file.ok()) {
        velatra::platform::ui::msgBox(kReadFailed, velatra::platform::ui::Buttons::Ok,
                                      velatra::platform::ui::Icon::Critical);
        return;
    }
    // The current control values and main window state are handed to ApplySettingsLines as the
    // starting point it edits in place.
    OptionsControlValues values = ControlValues();
    SettingsState state = SettingsStateOfMainForm();
    EditorLookupContext lookup;
    lookup.platformId = GetPlatformId();
    lookup.fileExists = [](const QString& path) { return velatra::platform::fs::FileExists(path); };
    const bool applied = ApplySettingsLines(file.lines, values, state, lookup);
    // Both results are written back even when applied is false, and only then does the message
    // appear.
    ShowControlValues(values);
    SetMainFormSettingsState(state);
    if (!applied)
        velatra::platform::ui::msgBox(kReadFailed, velatra::platform::ui::Buttons::Ok,
                                      velatra::platform::ui::Icon::Critical);
}

// Lines are built from the controls as they are now. After a successful write the file is read
// back, so the controls and the main window state show what was stored. A failed write skips that
// read.
void frmOptions::PutInitFile()
{
    if (velatra::platform::text::writeLines(SettingsFilePath(), SettingsFileLines(ControlValues())) !=
        velatra::platform::text::Status::Ok) {
        velatra::platform::ui::msgBox(kWriteFailed, velatra::platform::ui::Buttons::Ok,
                                      velatra::platform::ui::Icon::Critical);
        return;
    }
    GetInitFile();
}

// The file is written before the dialog closes. After done(Accepted) the dialog is hidden, so
// Unload's own done(Rejected) does not override the result.
void frmOptions::cmdOK_Click()
{
    PutInitFile();
    if (isVisible()) done(QDialog::Accepted);
    Unload();
}

// Colours picked meanwhile stay in the state until the file is read again.
void frmOptions::cmdCancel_Click()
{
    Unload();
}

// Esc and the close box cancel.
void frmOptions::reject()
{
    // Without this override, QDialog::reject would only hide the dialog and leave loaded_ set.
    cmdCancel_Click();
}

// Opens in the folder of the editor the box names (or the host's program
// folder) and offers every file, as editors here have no ".exe".
// The chosen program shows in the box; EditorName follows only on OK.
void frmOptions::CmdEditorSearch_Click()
{
    // When the box names no folder, or one that does not exist, a fixed fallback folder is used
    // instead.
    QString folder = GetFolderPath(TxtEditorName->text().trimmed());
    if (folder.isEmpty() || !velatra::platform::fs::FolderExists(folder)) folder = QStringLiteral("Z:\\usr\\bin");
    const auto chosen = velatra::platform::ui::openFile(
        {QStringLiteral("エディタ選択"), QStringLiteral("エディタ(*.exe)|*.exe|すべてのファイル(*.*)|*.*"), folder,
         QString()});
    // A cancelled file choice leaves the box unchanged.
    if (chosen) TxtEditorName->setText(*chosen);
}

// A single routine serves all five swatches. The pointers to members choose which three
// SettingsState fields receive the colour. The picker opens on the swatch's current colour, and
// cancelling it changes nothing.
void frmOptions::PickColour(ColorBox* box, const QString& title, int16_t SettingsState::*red,
                            int16_t SettingsState::*green, int16_t SettingsState::*blue)
{
    const auto chosen = velatra::platform::ui::chooseColor(static_cast<uint32_t>(box->BackColor()), title);
    if (!chosen) return;
    // Only the low 24 bits are kept; a pick of 0xFF123456 stores 0x123456.
    box->SetBackColor(static_cast<int32_t>(*chosen & 0xFFFFFFu));
    RGB split;
    split.Color(box->BackColor());
    // This is a read-modify-write of the main window state, so only the three chosen fields
    // change.
    SettingsState state = SettingsStateOfMainForm();
    state.*red = split.Red();
    state.*green = split.Green();
    state.*blue = split.Blue();
    SetMainFormSettingsState(state);
    // The map repaints at once, while the dialog is still open; only OK writes the file.
    if (MainForm) MainForm->flgReDraw = true;
}

// Each handler passes its own swatch, picker title and the three colour fields that belong to it.
void frmOptions::PicMKenBCol_Click()
{
    PickColour(PicMKenBCol, QStringLiteral("対象都道府県の境界色"), &SettingsState::BColMKenRed,
               &SettingsState::BColMKenGre, &SettingsState::BColMKenBlu);
}
void frmOptions::PicSKenBCol_Click()
{
    PickColour(PicSKenBCol, QStringLiteral("周辺都道府県の境界色"), &SettingsState::BColSKenRed,
               &SettingsState::BColSKenGre, &SettingsState::BColSKenBlu);
}
void frmOptions::PicAreaBCol_Click()
{
    PickColour(PicAreaBCol, QStringLiteral("対象市区町村の境界色"), &SettingsState::BColAreaRed,
               &SettingsState::BColAreaGre, &SettingsState::BColAreaBlu);
}
void frmOptions::PicCanvasCol_Click()
{
    PickColour(PicCanvasCol, QStringLiteral("キャンバスの色"), &SettingsState::BColCanvasRed,
               &SettingsState::BColCanvasGre, &SettingsState::BColCanvasBlu);
}
void frmOptions::PicLakeCol_Click()
{
    PickColour(PicLakeCol, QStringLiteral("湖沼の色"), &SettingsState::BColLakeRed, &SettingsState::BColLakeGre,
               &SettingsState::BColLakeBlu);
}

// QPointer turns null if the dialog is deleted, and the next call then makes a new one parented to
// MainWindow().
frmOptions& OptionsForm()
{
    static QPointer<frmOptions> form;
    if (!form) form = new frmOptions(MainWindow());
    return *form;
}

SettingsState SettingsStateOfMainForm()
{
    // This copies the SettingsState part of the main window, or a default-built state when there
    // is no main window.
    return MainForm ? SettingsState(*MainForm) : SettingsState{};
}

void SetMainFormSettingsState(const SettingsState& state)
{
    // Only the SettingsState base of the main window is assigned; when there is no main window,
    // nothing happens.
    if (MainForm) static_cast<SettingsState&>(*MainForm) = state;
}

}  // namespace velatra
