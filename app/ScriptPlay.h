#pragma once
// --script in either loop, headless or in the window: the script read and
// checked as a whole before the first frame, a runner whose clicks go through
// the UI and whose screenshots draw the frame they save, and the run's
// verdict at the end.
#include <memory>
#include <vector>

#include "app/AppOptions.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptRunner.h"

namespace engine {
class World;
}

namespace app {

class ScriptPlay {
public:
    // Reads --script (nothing to read without it); false, reported, when it is malformed.
    bool Load(engine::World& world, const AppOptions& options);
    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] bool TakesScreenshots() const;
    // Plays the script from the next frame; `feedsPointer` false where a window's events feed the pointer.
    void Start(engine::World& world, bool feedsPointer);
    // The script has ended, or failed.
    [[nodiscard]] bool Done() const { return runner_ && (runner_->Finished() || runner_->Failed()); }
    // The most frames the run may take: --frames, or kScriptFrameLimit when a script runs without it.
    [[nodiscard]] int FrameLimit(const AppOptions& options) const;
    // kExitOk, or kExitScriptFailed (reported) for a script that failed or did not end in `limit` frames.
    [[nodiscard]] int Verdict(engine::World& world, int limit) const;

private:
    std::vector<engine::ScriptStep> steps_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    bool loaded_ = false;
};

}  // namespace app
