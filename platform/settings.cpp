/*
 * Reads, writes and removes string values kept as "Settings/<key>" in the per-user QSettings
 * store, with "Velatra" as both organization and application. Each call opens its own store, and
 * writes and removals are synced at once.
 */
#include "platform/settings.h"

#include <QSettings>

namespace velatra::platform::settings {
namespace {

constexpr const char* kApplication = "Velatra";
constexpr const char* kSection = "Settings";

QString fullKey(const QString& key)
{
    // For example, "MainLeft" becomes "Settings/MainLeft".
    return QString(kSection) + "/" + key;
}

}  // namespace

QString GetSetting(const QString& key, const QString& defaultValue)
{
    QSettings store(kApplication, kApplication);
    return store.value(fullKey(key), defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value)
{
    QSettings store(kApplication, kApplication);
    store.setValue(fullKey(key), value);
    store.sync();
}

void DeleteSetting(const QString& key)
{
    QSettings store(kApplication, kApplication);
    store.remove(fullKey(key));
    store.sync();
}

}  // namespace velatra::platform::settings
