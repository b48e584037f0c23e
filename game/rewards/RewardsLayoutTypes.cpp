/*
 * Ties the names used in layout files to the C++ component classes and their members. One call
 * takes the world's LayoutTypes service, registers each class under a string, and adds fields as
 * pairs of a string and a member pointer. Several popups also get the shared dialog fields through
 * DialogFields, and the wheel's view gets its own shared set through ViewFields.
 */
#include "game/rewards/RewardsLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/CasinoView.h"
#include "game/rewards/LuckyCardItem.h"
#include "game/rewards/PopupFreeSpin.h"
#include "game/rewards/PopupLife.h"
#include "game/rewards/PopupLuckyCard.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/rewards/PopupShowReward.h"
#include "game/rewards/PopupTicketSpin.h"
#include "game/ui/LayoutFields.h"

namespace game {

void RegisterRewardsLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    auto cards = types.Register<PopupShowReward>("PopupShowReward");
    DialogFields(cards);
    // The strings are independent of the member names: renaming a member in C++ must leave its
    // string alone, or layouts that use the old name no longer match.
    cards.Field("sprite_NotVideo", &PopupShowReward::sprite_NotVideo)
        .Field("sprite_HasVideo", &PopupShowReward::sprite_HasVideo);
    using reward::CardItem;
    using reward::CardItem2;
    types.Register<CardItem>("CardItem")
        .Field("skinsRank", &CardItem::skinsRank)
        .Field("anims", &CardItem::anims)
        .Field("spriteCoin", &CardItem::spriteCoin)
        .Field("spriteGem", &CardItem::spriteGem)
        .Field("spriteEpicKey", &CardItem::spriteEpicKey)
        .Field("spriteCommonKey", &CardItem::spriteCommonKey)
        .Field("spriteTicketSpin", &CardItem::spriteTicketSpin)
        .Field("spritesProgress", &CardItem::spritesProgress)
        .Field("open_card", &CardItem::open_card);
    // Shares the five prize sprites with CardItem, but has no skinsRank, anims, spritesProgress or
    // open_card for a layout to set.
    types.Register<CardItem2>("CardItem2")
        .Field("spriteCoin", &CardItem2::spriteCoin)
        .Field("spriteGem", &CardItem2::spriteGem)
        .Field("spriteEpicKey", &CardItem2::spriteEpicKey)
        .Field("spriteCommonKey", &CardItem2::spriteCommonKey)
        .Field("spriteTicketSpin", &CardItem2::spriteTicketSpin);
    // These two add nothing to the shared dialog fields.
    DialogFields(types.Register<PopupLife>("PopupLife"));
    DialogFields(types.Register<PopupShowCardHero>("PopupShowCardHero"));
    auto wheel = types.Register<CasinoView>("CasinoView");
    ViewFields(wheel);
    wheel.Field("RewardImageSprites", &CasinoView::RewardImageSprites);
    auto tickets = types.Register<PopupTicketSpin>("PopupTicketSpin");
    DialogFields(tickets);
    tickets.Field("sku", &PopupTicketSpin::sku).Field("Usd", &PopupTicketSpin::Usd);
    // The lucky cards' card is not the reward popup's CardItem: it has a name of its own.
    types.Register<lucky::CardItem>("LuckyCardItem")
        .Field("spriteCoin", &lucky::CardItem::spriteCoin)
        .Field("spriteGem", &lucky::CardItem::spriteGem);
    // Registered by name alone, with neither shared fields nor fields of their own.
    types.Register<PopupLuckyCard>("PopupLuckyCard");
    types.Register<PopupFreeSpin>("PopupFreeSpin");
}

}  // namespace game
