#pragma once
// The device's local clock as the game reads it. It comes from the World (the
// device clock at start advanced by real time), never from the wall clock, so
// runs are reproducible.
#include "engine/serial/DateTime.h"

namespace game {

struct DateTimeHelper {
    [[nodiscard]] static engine::DateTime GetTimeNow();
    [[nodiscard]] static engine::DateTime GetUtcNow();
};

}  // namespace game
