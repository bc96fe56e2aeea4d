// Settings store: per-user values that outlive a run of the program (the
// main window's rectangle), read with GetSetting and written with
// SaveSetting. Values live in the per-user store of application "Velatra",
// section "Settings" (QSettings; on this platform
// ~/.config/Velatra/Velatra.conf, under $XDG_CONFIG_HOME when set). Each
// save is written through at once.
//
//   QString left = velatra::platform::settings::GetSetting("MainLeft", "1000");
//   velatra::platform::settings::SaveSetting("MainLeft", "1200");
#pragma once

#include <QString>

namespace velatra::platform::settings {

QString GetSetting(const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& key, const QString& value);
void DeleteSetting(const QString& key);

}  // namespace velatra::platform::settings
