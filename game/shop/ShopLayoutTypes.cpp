#include "game/shop/ShopLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/ConvertLayoutTypes.h"
#include "game/ui/LayoutFields.h"

namespace game {

void RegisterShopLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    auto grant = types.Register<BuyMarevDialog>("BuyMarevDialog");
    DialogFields(grant);
    grant.Field("skinsRank", &BuyMarevDialog::skinsRank)
        .Field("anims", &BuyMarevDialog::anims)
        .Field("spritesMoney", &BuyMarevDialog::spritesMoney)
        .Field("spritesProgress", &BuyMarevDialog::spritesProgress);
    RegisterConvertLayoutTypes(types);
}

}  // namespace game
