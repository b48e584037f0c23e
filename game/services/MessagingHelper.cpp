/*
 * Records and logs that messaging has started.
 */
#include "game/services/MessagingHelper.h"

#include "engine/core/Log.h"

namespace game {

void MessagingHelper::OnInit() {
    started_ = true;
    engine::LogInfo("[MessagingHelper] messaging started");
}

}  // namespace game
