#include "engine/platform/Host.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PurchaseService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "brawl";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "brawl";
    return std::filesystem::current_path() / "brawl-data";
}

void InstallHostServices(World& world, const HostOptions& options) {
    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    InstallPreferences(world, options.inMemoryPreferences ? PreferenceStore::InMemory()
                                                          : PreferenceStore::OpenFile(dataDir / kPreferencesFileName));
    world.SetService(std::make_unique<Device>(Device::HostConfig(dataDir, options.headless)));
    // The local stand-ins: remote values from the data folder's file, events
    // appended to a file there.
    world.SetService<RemoteConfigService>(std::make_unique<RemoteConfigService>(world, dataDir));
    world.SetService<AnalyticsService>(std::make_unique<AnalyticsService>(dataDir));
    // Notices are kept in a store file there, standing in for the device.
    world.SetService<NotificationService>(std::make_unique<LocalNotificationService>(world, dataDir));
    // Adverts: in the window the player answers them; without one they end
    // by themselves as watched, unless the data folder's ads.json says otherwise.
    AdSettings ads;
    ads.outcome = options.headless ? AdOutcome::Completed : AdOutcome::Interactive;
    world.SetService<AdService>(std::make_unique<AdService>(world, AdSettings::FromDataDir(dataDir, ads)));
    world.SetService<AttributionService>(std::make_unique<AttributionService>(dataDir));
    // The store: the player answers its confirm panel, in the window or by a
    // script's click, unless the data folder's purchases.json says otherwise.
    world.SetService<PurchaseService>(
        std::make_unique<PurchaseService>(world, PurchaseSettings::FromDataDir(dataDir, PurchaseSettings{})));
}

}  // namespace engine
