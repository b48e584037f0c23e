#include "app/GameSetup.h"

#include <fstream>

#include "app/RenderBridge.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/StateDump.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Host.h"
#include "engine/render/Renderer.h"

#if __has_include("game/GameScenes.h")
#define BRAWL_HAS_GAME 1
#include "game/GameScenes.h"
#endif

namespace app {

engine::World::Config WorldConfig(const AppOptions& o) {
    engine::World::Config config;
    config.seed = o.seed;
    config.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    config.assetRoot = o.assetDir;
    return config;
}

void SetUpWorld(engine::World& world, const AppOptions& options, bool headless) {
    (void)options;
    engine::InstallHostServices(world, {world.config().dataDir, headless, false});
    // Made now so their frame hooks are in place before anything feeds them.
    (void)world.Service<engine::TouchControls>();
    (void)world.Service<engine::AudioSystem>();
    (void)world.Service<engine::DebugOptions>();
    (void)world.Service<engine::ScriptConditions>();
    world.Service<engine::StateDump>().AddSection("audio", [&world] {
        nlohmann::ordered_json playing = nlohmann::ordered_json::array();
        for (engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>(true))
            if (s->isPlaying() && s->clip()) playing.push_back(s->clip()->name());
        return nlohmann::ordered_json{{"backend", std::string(world.Service<engine::AudioSystem>().backend().Name())},
                                      {"playing", playing}};
    });

#if BRAWL_HAS_GAME
    game::RegisterGame(world);
#endif
    // Until the game registers its scenes, a boot scene with a label stands in.
    if (!world.scenes().IsRegistered(0))
        world.scenes().Register(0, kBootSceneName, [](engine::World& w) { w.CreateObject("Boot"); });
    world.scenes().LoadScene(0);
}

bool WriteStateDump(engine::World& world, const std::filesystem::path& file) {
    const std::string text = world.Service<engine::StateDump>().Build().dump(2) + "\n";
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

void AddBootLabel(engine::World& world) {
    AddOverlay(world, 1000, [&world](engine::Renderer& r) {
        if (world.scenes().ActiveScene().name != kBootSceneName || world.Find("Boot") == nullptr) return;
        engine::TextDraw text;
        text.text = kBootLabelText;
        text.rect = {0, 0, static_cast<float>(r.Width()), static_cast<float>(r.Height())};
        text.fontSize = 40;
        text.color = engine::Color::White();
        r.DrawText(text);
    });
}

}  // namespace app
