// The commands of the main window's menus and toolbar. Commands that concern
// a map window act on the one in front, mostly by raising its request flags.
#include "Common.h"
#include "HelpViewer.h"
#include "Links.h"
#include "MapWindow.h"
#include "OpenAnalysis.h"
#include "PrintOutput.h"
#include "ProgramFolder.h"
#include "SettingsLoad.h"
#include "StatusPanels.h"
#include "frmMain.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QToolBar>

#include <exception>

namespace velatra {

namespace ui = velatra::platform::ui;

namespace {
const QString kVltFilter = QStringLiteral("疾病地図ﾌｧｲﾙ (*.vlt)|*.vlt");

}  // namespace

void frmMain::mnuFileNew_Click()
{
    NewDocWindow();
}

void frmMain::mnuFileOpen_Click()
{
    if (CallLink(AppLinks().calculation.refuseWhileRunning)) return;  // never mixed into a running calculation
    if (!ActiveDocument()) NewDocWindow();
    const auto chosen = ui::openFile({QStringLiteral("開く"), kVltFilter, FldVLT, QString()});
    if (!chosen) return;
    if (MapWindow* doc = ActiveDocument()) OpenAnalysis(*this, *doc, *chosen);
}

void frmMain::mnuFileClose_Click()
{
    if (MapWindow* doc = ActiveDocument()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(doc->widget()->parentWidget())) sub->close();
    }
}

void frmMain::mnuFileSave_Click()
{
    if (MapWindow* doc = ActiveDocument()) doc->FlgSave = true;
}

// Writes the control text the window holds as a control file that Open reads
// back as it was written. The dialog gives a name without extension ".vlt",
// so the Open dialog lists the file, and asks before it replaces a file. The
// file written stays the user's (a file the user may not write is refused, a
// link is written through); the caption changes only when it was written.
void frmMain::mnuFileSaveAs_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    ui::FileDialogOptions options{QStringLiteral("名前を付けて保存"), kVltFilter, FldVLT, QString()};
    options.defaultSuffix = QStringLiteral("vlt");
    const auto chosen = ui::saveFile(options);
    if (!chosen) return;
    const QString path = *chosen;
    QString error;
    if (velatra::platform::text::writeLinesOntoUserFile(path, velatra::platform::text::splitLines(doc->rtfText),
                                                        &error) != velatra::platform::text::Status::Ok) {
        ShowCritical(error + ErrorSuffix(QStringLiteral("mnuFileSaveAs_Click")));
        return;
    }
    doc->widget()->setWindowTitle(path);
}

void frmMain::mnuFileSaveAll_Click() {}

void frmMain::mnuFilePrintText_Click()
{
    if (!ActiveDocument()) return;
    QPrinter printer;
    if (!ChoosePrinter(printer)) return;
    PrintResultText(printer);
}

void frmMain::mnuFilePrintMap_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    QPrinter printer;
    if (!ChoosePrinter(printer)) return;
    PrintPicture(printer, doc->PictureImage());
}

void frmMain::mnuFileExit_Click()
{
    close();
}

void frmMain::mnuEditInst_Click()
{
    if (CallLink(AppLinks().calculation.refuseWhileRunning)) return;  // never mixed into a running calculation
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    const QString templateFile = DataPath + QStringLiteral("\\NoName.vlt");
    if (velatra::platform::fs::FileExists(templateFile)) {
        QString error;
        if (!velatra::platform::fs::CopyFile(templateFile, FldVLT + QStringLiteral("NoName.vlt"), &error))
            ShowCritical(error + ErrorSuffix(QStringLiteral("mnuEditInst_Click")));
    } else {
        ShowCritical(QStringLiteral("ファイル：") + templateFile + QStringLiteral("がありません") +
                     ErrorSuffix(QStringLiteral("mnuEditInst_Click")));
    }
    flgReCalcGo = true;
    doc->FlgInst = true;
}

void frmMain::mnuEditUndo_Click()
{
    if (CallLink(AppLinks().calculation.refuseWhileRunning)) return;  // never mixed into a running calculation
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    flgReCalcGo = true;
    doc->FlgUndo = true;
}

void frmMain::mnuEditCopy_Click()
{
    QApplication::clipboard()->setText(ResultTextForCopy());
}

void frmMain::mnuEditClipPicture_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(doc->PictureImage());
}

// The View items with a check mark run after the click has toggled the mark.
void frmMain::mnuViewToolbar_Click()
{
    tbToolBar->setVisible(mnuViewToolbar->isChecked());
}

void frmMain::mnuViewStatusBar_Click()
{
    stb1->setVisible(mnuViewStatusBar->isChecked());
}

void frmMain::mnuViewCtrlPanel_Click()
{
    if (CallLink(AppLinks().calculation.refuseWhileRunning)) return;  // never mixed into a running calculation
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    ActiveID = doc->ID;
    doc->FlgShowCtrlPanel = true;
}

void frmMain::mnuViewResult_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) return;
    ActiveID = doc->ID;
    // Read anew also when the result window is open on another window's report.
    CallLink(AppLinks().resultText.showResult, doc->ID);
}

void frmMain::mnuViewCtv_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) {
        mnuViewCtv->setChecked(!mnuViewCtv->isChecked());  // no window: the mark stays
        return;
    }
    doc->FlgDrawCtv = mnuViewCtv->isChecked();
    flgReDraw = true;
}

void frmMain::mnuViewCtvCode_Click()
{
    MapWindow* doc = ActiveDocument();
    if (!doc) {
        mnuViewCtvCode->setChecked(!mnuViewCtvCode->isChecked());
        return;
    }
    doc->FlgDrawCtvCode = mnuViewCtvCode->isChecked();
    flgReDraw = true;
}

void frmMain::mnuViewDraw_Click()
{
    if (!mnuViewDraw->isChecked()) {
        stb1->SetPanelText(1, QString());
        return;
    }
    stb1->SetPanelText(
        1,
        QStringLiteral("地図の移動：左ドラッグ　拡大：左クリック　縮小：右クリック　凡例の移動：凡例の上で左ドラッグ"));
    ui::msgBox(QStringLiteral("マウスを使って地図の移動、拡大、縮小、凡例の移動ができます\r\n"
                              "地図の移動：左ボタンを押しながらマウスを移動\r\n"
                              "地図の拡大：左ボタンをクリック\r\n"
                              "地図の縮小：右ボタンをクリック\r\n"
                              "凡例の移動：凡例の上で左ボタンを押しながらマウスを移動\r\n"),
               ui::Buttons::Ok, ui::Icon::Information);
}

void frmMain::mnuToolsOptions_Click()
{
    ShowOptionsDialog(this);
}

void frmMain::mnuWindowNewWindow_Click()
{
    flgNewWindow = true;
    NewDocWindow();
}

void frmMain::mnuHelpContents_Click()
{
    if (!help_) help_ = new HelpViewer(this);
    QString error;
    if (!help_->Open(ProgramFolder() + QStringLiteral("\\vlt.hlp"), &error)) {
        ui::msgBox(error, ui::Buttons::Ok, ui::Icon::None);
        return;
    }
    help_->show();
    help_->raise();
}

void frmMain::mnuHelpAbout_Click()
{
    ShowAboutDialog(this);
}

void frmMain::PrintAsk()
{
    if (ui::msgBox(QStringLiteral("計算結果を印刷しますか？"), ui::Buttons::YesNo, ui::Icon::Question) ==
        ui::Answer::Yes)
        mnuFilePrintText_Click();
    if (ui::msgBox(QStringLiteral("地図を印刷しますか？"), ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        mnuFilePrintMap_Click();
}

// A failing toolbar command is reported, and the program goes on.
void frmMain::tbToolBar_ButtonClick(const QString& key)
{
    QString failure;
    try {
        if (key == QStringLiteral("新規作成"))
            NewDocWindow();
        else if (key == QStringLiteral("開く"))
            mnuFileOpen_Click();
        else if (key == QStringLiteral("上書き保存"))
            mnuFileSave_Click();
        else if (key == QStringLiteral("印刷"))
            PrintAsk();
        else if (key == QStringLiteral("制御パネル"))
            mnuViewCtrlPanel_Click();
        else if (key == QStringLiteral("計算結果"))
            mnuViewResult_Click();
        return;
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    QString text = QStringLiteral("「") + key + QStringLiteral("」を実行できませんでした");
    if (!failure.isEmpty()) text += QStringLiteral("（") + failure + QStringLiteral("）");
    ShowCritical(text + ErrorSuffix(QStringLiteral("tbToolBar_ButtonClick")));
}

}  // namespace velatra
