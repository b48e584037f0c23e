#pragma once
// The whole game on a data folder with the store's local stand-in: a test
// shows an offer, presses its buy button, answers the store's confirm panel
// as a player would, and reads what was credited and saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/platform/PurchaseService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataManager.h"
#include "game/services/IAPManager.h"
#include "game/ui/DialogManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameTypes.h"
#include "game/flow/GameScenes.h"
#include "tests/game/rewards/GameLaunches.h"

namespace purchase_test {

// A copy of the database files of `dataDir` as committed now, in a folder of
// its own beside it: what a killed process leaves for its next launch.
inline std::filesystem::path CopyCommitted(const std::filesystem::path& dataDir, const std::string& name) {
    const std::filesystem::path from = dataDir / engine::kPreferencesFileName;
    const std::filesystem::path folder = dataDir.parent_path() / (dataDir.filename().string() + "-" + name);
    std::filesystem::create_directories(folder);
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::path f = from;
        f += suffix;
        std::filesystem::path t = folder / engine::kPreferencesFileName;
        t += suffix;
        if (std::filesystem::exists(f)) std::filesystem::copy_file(f, t, std::filesystem::copy_options::overwrite_existing);
    }
    return folder;
}

class Purchases : public ::testing::Test {
public:
    testsupport::Launches launches{launches_test::GameLaunch()};

    void SetUp() override { launches.Start().StepFrames(3); }
    engine::World& world() { return launches.world(); }
    static game::DataManager& data() { return game::DataManager::I(); }
    static game::DialogManager& dialogs() { return game::DialogManager::I(); }
    static game::IAPManager& iap() { return game::IAPManager::I(); }
    engine::PurchaseService& store() { return *world().FindService<engine::PurchaseService>(); }

    void Frames(int n) { world().StepFrames(n); }
    void Seconds(float s) { world().StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Click(const std::string& path) {
        const bool clicked = world().Service<engine::UiSystem>().ClickPath(path);
        world().Step();
        return clicked;
    }
    // The player confirms the store's panel; the grant runs once the focus is back.
    void Confirm() {
        ASSERT_TRUE(store().Confirm()) << "no purchase was asking";
        Frames(3);
    }
    void Cancel() {
        ASSERT_TRUE(store().Cancel()) << "no purchase was asking";
        Frames(3);
    }
    [[nodiscard]] static bool Shown(game::DialogIndex id) {
        for (const auto& d : game::DialogManager::I().dialogStack())
            if (d && d->dialogID == id && d->isShow) return true;
        return false;
    }
    [[nodiscard]] static game::DialogIndex Top() {
        const auto& stack = game::DialogManager::I().dialogStack();
        return stack.empty() || !stack.back() ? game::DialogIndex::None : stack.back()->dialogID;
    }
    // Closes the top dialog through its own close button.
    void CloseTop(const std::string& button) {
        ASSERT_TRUE(Click("DialogManager/" + game::DialogTemplateName(Top()) + "/Content/" + button)) << button;
        Frames(2);
    }

    // A copy of the database files as committed now, in a folder of its own.
    std::filesystem::path KillCopy(const std::string& name) { return CopyCommitted(launches.dataDir(), name); }
};

// The game started again on a copied data folder, as the next launch after a kill.
struct KilledAndRelaunched {
    explicit KilledAndRelaunched(const std::filesystem::path& folder) {
        engine::World::Config config;
        config.dataDir = folder;
        world = std::make_unique<engine::World>(config);
        engine::World::Scope scope(*world);
        engine::InstallHostServices(*world, {folder, true, false});
        game::RegisterGame(*world);
        world->scenes().LoadScene(game::SceneIndex::BootScene);
        world->StepFrames(3);
    }
    std::unique_ptr<engine::World> world;
};

}  // namespace purchase_test
