// The version shown by the splash and about windows, and the about window's
// system-information button.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "AppIcons.h"
#include "AppSandbox.h"
#include "MapWindow.h"
#include "StartUp.h"
#include "VersionInfo.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "platform/scripted_responder.h"

namespace velatra {

namespace {

using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Buttons;
using velatra::platform::ui::Icon;

TEST(Version, ComesFromTheBuildAndIsWrittenWithoutLeadingZeros)
{
    // CurrentVersion comes from the build, and VersionText writes each part as a plain number, so
    // 10 stays 10 and 0 stays a single digit.
    const ProgramVersion version = CurrentVersion();
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 0);
    EXPECT_EQ(version.revision, 0);
    EXPECT_EQ(VersionText({2, 10, 0}), QStringLiteral("2.10.0"));
    EXPECT_EQ(VersionText({2, 0, 7}), QStringLiteral("2.0.7"));
}

TEST(Splash, ShowsProductPlatformAndVersion)
{
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 2.0.0"));
    EXPECT_EQ(splash.lblCompanyProduct->text(), QStringLiteral("Velatra"));
    EXPECT_EQ(splash.lblPlatform->text(), QStringLiteral("for Windows"));
    // The logo keeps its own pixel size of 326 by 285.
    EXPECT_EQ(splash.picLogo->pixmap().size(), QSize(326, 285));
    splash.ShowNow();
    EXPECT_TRUE(splash.isVisible());
}

TEST(About, ShowsTitleVersionAndDescription)
{
    frmAbout about;
    // The titles use half-width katakana and must match code point for code point.
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 VLT"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.0.0"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Velatra"));
    EXPECT_EQ(about.lblDescription->text(), QStringLiteral("New OSTREL 050704"));
    EXPECT_TRUE(about.cmdOK->isDefault());
}

TEST(About, SystemInformationIsNotAvailableAndTheWindowStaysOpen)
{
    frmAbout about;
    about.show();
    ScriptedResponder responder({velatra::platform::Reply::button(velatra::platform::ui::Answer::Ok)});
    // The button shows a plain OK message with no icon and leaves the window open, while OK then
    // closes it.
    about.cmdSysInfo->click();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    EXPECT_EQ(responder.last().icon, Icon::None);
    EXPECT_EQ(responder.last().buttons, Buttons::Ok);
    EXPECT_TRUE(about.isVisible());
    about.cmdOK->click();
    EXPECT_FALSE(about.isVisible());
}

}  // namespace

}  // namespace velatra

namespace velatra {
namespace {

bool samePicture(const QIcon& a, const QIcon& b, int size)
{
    // A null first icon never counts as a match, so two missing icons do not pass as the same
    // picture.
    return !a.isNull() && a.pixmap(size, size).toImage() == b.pixmap(size, size).toImage();
}

// The application shows its own icon on its windows and a printer on the print button.
TEST(AppIcons, TheApplicationsWindowsShowItsOwnIcon)
{
    ASSERT_FALSE(AppIcon().isNull());
    ASSERT_FALSE(PrinterIcon().isNull());
    // The application icon must differ from the style's generic computer icon at 32 pixels and
    // must offer a 16-pixel size.
    const QImage generic = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32).toImage();
    EXPECT_NE(AppIcon().pixmap(32, 32).toImage(), generic);
    EXPECT_TRUE(AppIcon().availableSizes().contains(QSize(16, 16)));

    AppSandbox box;
    box.installWithoutInstallers();
    velatra::platform::ScriptedResponder responder;
    ASSERT_TRUE(Main());
    EXPECT_TRUE(samePicture(MainWindow()->windowIcon(), AppIcon(), 32));
    EXPECT_TRUE(samePicture(QApplication::windowIcon(), AppIcon(), 32));
    // The map window's frame is the QMdiSubWindow around the document widget, and its icon is
    // compared at 16 pixels.
    auto* map = qobject_cast<QMdiSubWindow*>(MainWindow()->ActiveDocument()->widget()->parentWidget());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(samePicture(map->windowIcon(), AppIcon(), 16));

    frmAbout about(MainWindow());
    EXPECT_TRUE(samePicture(about.windowIcon(), AppIcon(), 32));
    EXPECT_EQ(about.picIcon->pixmap().toImage(), AppIcon().pixmap(32, 32).toImage());
    frmSplash splash;
    EXPECT_TRUE(samePicture(splash.windowIcon(), AppIcon(), 32));

    // The print action is found on the toolbar by its object name.
    QAction* print = MainWindow()->tbToolBar->findChild<QAction*>(QStringLiteral("印刷"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(samePicture(print->icon(), PrinterIcon(), 16));
}

}  // namespace
}  // namespace velatra
