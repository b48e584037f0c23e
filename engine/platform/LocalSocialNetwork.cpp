/*
 * Init calls its callback before it returns, and on every call, while the start line is logged
 * only the first time.
 */
#include "engine/platform/LocalSocialNetwork.h"

#include "engine/core/Log.h"

namespace engine {

void LocalSocialNetwork::Init(std::function<void()> done) {
    if (!initialized_) LogInfo("[Social] local social network started");
    initialized_ = true;
    if (done) done();
}

void LocalSocialNetwork::ActivateApp() {
    ++activations_;
    LogInfo("[Social] application activated");
}

}  // namespace engine
