// The version shown by the splash and about windows, and the about window's
// system-information button.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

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
    EXPECT_EQ(splash.picLogo->pixmap().size(), QSize(326, 285));
    splash.ShowNow();
    EXPECT_TRUE(splash.isVisible());
}

TEST(About, ShowsTitleVersionAndDescription)
{
    frmAbout about;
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
