#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/resources/Resources.h"

namespace app {
namespace {

engine::World::Config WorldConfig(const AppOptions& o) {
    engine::World::Config config;
    config.seed = o.seed;
    config.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    config.assetRoot = o.assetDir;
    return config;
}

bool WriteDump(engine::World& world, const std::filesystem::path& file) {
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

}  // namespace

int RunHeadless(const AppOptions& options) {
    engine::World world(WorldConfig(options));
    engine::InstallHostServices(world, {world.config().dataDir, true, false});
    // Until the game registers its scenes, a single empty scene stands in.
    world.scenes().Register(0, "BootScene", [](engine::World& w) { w.CreateObject("Boot"); });
    world.scenes().LoadScene(0);
    for (int i = 0; i < options.frames && !world.QuitRequested(); ++i) world.Step();
    world.SendApplicationQuit();
    if (!options.dumpState.empty() && !WriteDump(world, options.dumpState)) {
        engine::LogError("[Headless] cannot write the state dump to " + options.dumpState.string());
        return 1;
    }
    return 0;
}

}  // namespace app
