/*
 * Checks that a setting comes back after SaveSetting, falls back to the default after
 * DeleteSetting, and is stored as a key in the [Settings] section of Velatra.conf. Also checks
 * that os::platformId reports 0 on this platform.
 */
#include "platform/osversion.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velatra::platform;

TEST(Settings, SavedValuesComeBackAndMissingOnesGiveTheDefault)
{
    EXPECT_EQ(settings::GetSetting("MainLeft", "1000"), "1000");
    settings::SaveSetting("MainLeft", "1200");
    EXPECT_EQ(settings::GetSetting("MainLeft", "1000"), "1200");
    settings::DeleteSetting("MainLeft");
    EXPECT_EQ(settings::GetSetting("MainLeft", "1000"), "1000");
}

TEST(Settings, LiveInSectionSettingsOfApplicationVelatra)
{
    settings::SaveSetting("MainTop", "300");
    // The store is read as raw bytes from Velatra/Velatra.conf under XDG_CONFIG_HOME, to see the
    // section and key as written.
    QFile store(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Velatra/Velatra.conf");
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray content = store.readAll();
    EXPECT_TRUE(content.contains("[Settings]"));
    EXPECT_TRUE(content.contains("MainTop=300"));
}

TEST(OsVersion, ThisPlatformIsNeitherWindowsFamily)
{
    EXPECT_EQ(os::platformId(), 0);
}
