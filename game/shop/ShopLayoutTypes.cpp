#include "game/shop/ShopLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/ConvertLayoutTypes.h"
#include "game/shop/PopupIAP.h"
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
    auto shop = types.Register<PopupIAP>("PopupIAP");
    DialogFields(shop);
    shop.Field("colorsNameTab", &PopupIAP::colorsNameTab)
        .Field("lookTabOn", &PopupIAP::lookTabOn)
        .Field("lookTabOff", &PopupIAP::lookTabOff)
        .Field("sprite_bg_normal", &PopupIAP::sprite_bg_normal)
        .Field("sprite_bg_hightlight", &PopupIAP::sprite_bg_hightlight);
}

}  // namespace game
