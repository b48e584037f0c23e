#include "game/battle/Hub.h"

#include "engine/serial/Format.h"

namespace game {

void Hub::SetKi(float ki, float maxKi) {
    kiText = engine::Format("{0}", static_cast<int>(ki));
    kiFill = maxKi != 0 ? ki / maxKi : 0;
}

}  // namespace game
