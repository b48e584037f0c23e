/*
 * Turns the command-line options into a World that is ready for its first frame. WorldConfig comes
 * first, because the World is constructed from its result; SetUpWorld then installs services,
 * registers the game and loads scene 0. From there the run loop steps the World, and
 * WriteStateDump collects the sections registered during setup. The hooks and sections added here
 * capture the World by reference, so they are valid only while it lives.
 */
#include "app/GameSetup.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/RenderBridge.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/ScriptConditions.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PurchaseOverlay.h"
#include "engine/platform/Host.h"
#include "engine/render/Renderer.h"
#include "engine/serial/DateTime.h"

#include "game/battle/BattleScene.h"
#include "game/flow/GameScenes.h"
#include "game/modes/MenuView.h"

namespace app {

std::uint64_t LaunchSeed(const AppOptions& options, bool window, const std::function<std::uint64_t()>& fresh) {
    if (options.seedGiven || !window || !fresh) return options.seed;
    const std::uint64_t seed = fresh();
    engine::LogInfo("[Game] random seed " + std::to_string(seed) + " for this launch (--seed " + std::to_string(seed) +
                    " repeats it)");
    return seed;
}

std::uint64_t DeviceSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

engine::World::Config WorldConfig(const AppOptions& o) {
    engine::World::Config config;
    config.seed = o.seed;
    // The device clock: the host's local time, read once here (game code never
    // reads the wall clock), or the time given on the command line.
    const engine::TimeSpan offset = engine::HostLocalOffset();
    // The offset is read once and used both for DateTime's static local offset and for the config,
    // so the two cannot disagree within a run.
    engine::DateTime::SetLocalOffset(offset);
    config.localOffsetTicks = offset.Ticks();
    // A time from the command line is already local, so no offset is added to it.
    if (o.deviceTime) {
        config.deviceClockStartTicks = o.deviceTime->Ticks();
    } else {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
        // Local ticks are the UTC ticks plus the offset: with an offset of two hours, 15:00 UTC
        // starts the device clock at 17:00. The cast to seconds above drops any fraction.
        config.deviceClockStartTicks =
            engine::DateTime::FromUnixSeconds(unixSeconds, engine::DateTimeKind::Utc).Ticks() + offset.Ticks();
    }
    config.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    config.assetRoot = o.assetDir;
    return config;
}

namespace {

// The --trace file: a line at the end of every frame while a battle runs.
void InstallTrace(engine::World& world, const std::filesystem::path& file) {
    // The hook shares ownership of the stream, which keeps the file open after this function
    // returns. Opening with trunc empties an earlier trace even if no battle ever runs.
    auto out = std::make_shared<std::ofstream>(file, std::ios::trunc);
    if (!*out) {
        engine::LogError("[Trace] cannot write " + file.string() + "; no trace is written");
        return;
    }
    world.AddFrameHook(engine::FramePhase::Commit, [&world, out] {
        // An empty line means there is nothing to trace this frame. Flushing after each line keeps
        // the frames already traced on disk if the process dies.
        const std::string line = game::BattleTraceLine(world);
        if (!line.empty()) *out << line << '\n' << std::flush;
    });
}

}  // namespace

void SetUpWorld(engine::World& world, const AppOptions& options, bool headless) {
    engine::InstallHostServices(world, {world.config().dataDir, headless, false});
    engine::AdOverlay::Install(world);
    engine::PurchaseOverlay::Install(world);
    // Made now so their frame hooks are in place before anything feeds them.
    (void)world.Service<engine::TouchControls>();
    (void)world.Service<engine::AudioSystem>();
    (void)world.Service<engine::DebugOptions>();
    (void)world.Service<engine::ScriptConditions>();
    // The section is computed when the dump is built, not here. Both loops build it after
    // SendApplicationQuit, so it lists what is playing at that point; two sources playing one clip
    // give its name twice.
    world.Service<engine::StateDump>().AddSection("audio", [&world] {
        nlohmann::ordered_json playing = nlohmann::ordered_json::array();
        for (engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>(true))
            if (s->isPlaying() && s->clip()) playing.push_back(s->clip()->name());
        return nlohmann::ordered_json{{"backend", std::string(world.Service<engine::AudioSystem>().backend().Name())},
                                      {"playing", playing}};
    });

    game::RegisterGame(world);
    game::MenuView::EnableDeveloperShortcut(options.developer);
    if (!options.trace.empty()) InstallTrace(world, options.trace);
    world.scenes().LoadScene(0);
}

bool WriteStateDump(engine::World& world, const std::filesystem::path& file) {
    const std::string text = world.Service<engine::StateDump>().Build().dump(2) + "\n";
    std::string error;
    if (engine::WriteFileAtomically(file, text, error)) return true;
    engine::LogError("[Headless] cannot write " + file.string() + ": " + error);
    return false;
}


}  // namespace app
