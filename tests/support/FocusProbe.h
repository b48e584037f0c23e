#pragma once
// Records the focus changes the World sends, for the stand-ins that take the
// game's focus while their panel is up.
#include <vector>

#include "engine/core/Component.h"

namespace testsupport {

class FocusProbe : public engine::Component {
public:
    std::vector<bool> changes;

protected:
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

}  // namespace testsupport
