#pragma once
// Hands a trade's reward (a conversion's fragments, a merge's or split's
// stones) to the player through the reward-grant dialog. Call it inside the
// DeferSave that holds the trade's charge: the dialog credits as it is shown,
// so the charge and the credit are one commit. When the dialog cannot be
// shown the reward is credited here, in that same save, and `then` runs at
// once; otherwise `then` runs when the dialog closes. True when the dialog
// shows the reward.
#include <functional>
#include <memory>

namespace game {

struct BuyMarevDialogParams;
struct GemDialogParams;
struct HeroFragmentDialogParams;
struct StoneDialogParams;

bool GrantTrade(std::shared_ptr<StoneDialogParams> reward, std::function<void()> then);
bool GrantTrade(std::shared_ptr<HeroFragmentDialogParams> reward, std::function<void()> then);
bool GrantTrade(std::shared_ptr<BuyMarevDialogParams> reward, std::function<void()> then);
bool GrantTrade(std::shared_ptr<GemDialogParams> reward, std::function<void()> then);

}  // namespace game
