/*
 * Keeps its object across scene loads, then starts the social service, using the one already
 * registered or installing a local one.
 */
#include "game/core/DontDestroyOnLoad.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/LocalSocialNetwork.h"

namespace game::AFramework {

void DontDestroyOnLoad::Start() {
    engine::World& w = world();
    w.DontDestroyOnLoad(gameObject());
    engine::SocialNetwork* social = w.FindService<engine::SocialNetwork>();
    if (social == nullptr) social = &w.SetService<engine::SocialNetwork>(std::make_unique<engine::LocalSocialNetwork>());
    // The service may finish starting after this object is gone.
    engine::Ref<DontDestroyOnLoad> self(this);
    social->Init([self, social] {
        // The Ref tests false once the object is gone, and a late callback then neither reports
        // the activation nor writes to activated_.
        if (!self) return;
        social->ActivateApp();
        self->activated_ = true;
        engine::LogInfo("[Social] ready; the application's activation was reported");
    });
}

}  // namespace game::AFramework
