/*
 * Tells the layout loader which shop components a layout may name and which of their members it
 * may fill. Each type is registered under a string; dialogs then get the common dialog fields
 * through DialogFields, plain values go through Field, lists of parts through PartsField and lists
 * of integers through IntsField. Registration only describes the members; the values arrive when a
 * layout is read.
 */
#include "game/shop/ShopLayoutTypes.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/BuyDiamondDialog.h"
#include "game/shop/BuyPoorComboPack1Dialog.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/BuyPackDialog.h"
#include "game/shop/BuyStarterPackDialog.h"
#include "game/shop/NoelPackDialog.h"
#include "game/shop/OlderComboPackDialogs.h"
#include "game/shop/PopupCardHeroSale.h"
#include "game/shop/PopupCombo.h"
#include "game/shop/PopupHeroSale.h"
#include "game/shop/PopupPackChap1.h"
#include "game/shop/PopupPackCombo.h"
#include "game/shop/PopupPackMoney.h"
#include "game/shop/PopupRemoveAds.h"
#include "game/shop/PopupSuperOffer.h"
#include "game/shop/ConvertLayoutTypes.h"
#include "game/shop/MessageShopViewDialog.h"
#include "game/shop/PopupIAP.h"
#include "game/shop/TabChestCommon.h"
#include "game/shop/TabChestEpic.h"
#include "game/shop/TabPacks.h"
#include "game/ui/LayoutFields.h"

namespace game {
namespace {

// A list of whole numbers (hero indices, stone tiers, amounts).
template <class C>
void IntsField(engine::LayoutTypes::Builder<C> b, const char* name, std::vector<int> C::*member) {
    // Adds a reader and a writer for one list member. Both lambdas hold the member pointer by
    // value, because they are used after this call has returned.
    b.Field(
        name,
        [member](C& c, const engine::Json& j, engine::LayoutFieldReader& r) {
            if (!j.is_array()) return r.Fail("expected a list of whole numbers");
            // The numbers are gathered in a local list and moved into the component only once the
            // whole array has passed. With [4, 2.5] the second entry fails and the member keeps
            // what it had. An empty array is accepted and clears the list.
            std::vector<int> values;
            for (const engine::Json& v : j) {
                if (!v.is_number_integer()) return r.Fail("expected a list of whole numbers");
                values.push_back(v.get<int>());
            }
            c.*member = std::move(values);
            return true;
        },
        [member](const C& c) { return engine::Json(c.*member); });
}

}  // namespace

// The strings are the names layouts use, so changing one here means changing the layouts that name
// it. They match the class and member names, but nothing ties the two together when a class is
// renamed.
void RegisterShopLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    // The builder is kept in a variable where a type needs more than one step, since DialogFields
    // and PartsField are free functions that take it as an argument.
    auto grant = types.Register<BuyMarevDialog>("BuyMarevDialog");
    DialogFields(grant);
    grant.Field("skinsRank", &BuyMarevDialog::skinsRank)
        .Field("anims", &BuyMarevDialog::anims)
        .Field("spritesMoney", &BuyMarevDialog::spritesMoney)
        .Field("spritesProgress", &BuyMarevDialog::spritesProgress);

    auto pack = types.Register<BuyPackDialog>("BuyPackDialog");
    DialogFields(pack);
    pack.Field("sprites_icon", &BuyPackDialog::sprites_icon)
        .Field("skinsRank", &BuyPackDialog::skinsRank)
        .Field("anims", &BuyPackDialog::anims);
    // The last argument names the kind of part the list holds and has to agree with the member's
    // element type, here GameObject pointers.
    PartsField(pack, "slots", &BuyPackDialog::slots, "GameObject");
    PartsField(pack, "skeletonGraphic", &BuyPackDialog::skeletonGraphic, "SkeletonGraphic");
    PartsField(pack, "imgFigure", &BuyPackDialog::imgFigure, "Image");
    PartsField(pack, "imgIcon", &BuyPackDialog::imgIcon, "Image");
    PartsField(pack, "imgManhghep", &BuyPackDialog::imgManhghep, "Image");
    PartsField(pack, "txtValue", &BuyPackDialog::txtValue, "Text");

    // A carousel panel is a plain component, not a dialog, so it gets no DialogFields. Its labels
    // and button are bound in its Awake and are not listed here.
    auto panel = types.Register<PopupPackCombo>("PopupPackCombo");
    panel.Field("sku1", &PopupPackCombo::sku1)
        .Field("sku2", &PopupPackCombo::sku2)
        .Field("usdSku1", &PopupPackCombo::usdSku1)
        .Field("usdSku2", &PopupPackCombo::usdSku2)
        .Field("id", &PopupPackCombo::id)
        .Field("coin", &PopupPackCombo::coin)
        .Field("gem", &PopupPackCombo::gem)
        .Field("isStarterPack", &PopupPackCombo::isStarterPack);
    IntsField(panel, "idItem", &PopupPackCombo::idItem);
    // The two lists belong together, a stone tier and its amount, but they are read separately and
    // their lengths are not compared here. Leaving id_scroll empty is what makes a panel's
    // contents fall back to coins and gems.
    IntsField(panel, "id_scroll", &PopupPackCombo::id_scroll);
    IntsField(panel, "value_scroll", &PopupPackCombo::value_scroll);

    auto combo = types.Register<PopupCombo>("PopupCombo");
    DialogFields(combo);
    PartsField(combo, "popups", &PopupCombo::popups, "PopupPackCombo");

    auto chapter = types.Register<PopupPackChap1>("PopupPackChap1");
    DialogFields(chapter);
    // The order in the layout matters: the entry's position is the chapter it stands for, and
    // set-up shows only the matching one.
    PartsField(chapter, "objChapter", &PopupPackChap1::objChapter, "GameObject");

    // These offers add no layout fields of their own; what sets them apart, such as the money
    // pack's offer and keys, is fixed in their classes.
    DialogFields(types.Register<PopupPackMoney>("PopupPackMoney"));
    DialogFields(types.Register<PopupRemoveAds>("PopupRemoveAds"));
    DialogFields(types.Register<PopupHeroSale>("PopupHeroSale"));
    DialogFields(types.Register<PopupCardHeroSale>("PopupCardHeroSale"));
    DialogFields(types.Register<PopupSuperOffer>("PopupSuperOffer"));
    DialogFields(types.Register<NoelPackDialog>("NoelPackDialog"));
    DialogFields(types.Register<BuyStarterPackDialog>("BuyStarterPackDialog"));
    DialogFields(types.Register<BuyDiamondDialog>("BuyDiamondDialog"));
    DialogFields(types.Register<BuyPoorComboPack1Dialog>("BuyPoorComboPack1Dialog"));
    DialogFields(types.Register<BuyPoorComboPack2Dialog>("BuyPoorComboPack2Dialog"));
    DialogFields(types.Register<BuyComboPack1Dialog>("BuyComboPack1Dialog"));
    DialogFields(types.Register<BuyComboPack2Dialog>("BuyComboPack2Dialog"));
    DialogFields(types.Register<BuyFighterPackDialog>("BuyFighterPackDialog"));
    RegisterConvertLayoutTypes(types);
    auto shop = types.Register<PopupIAP>("PopupIAP");
    DialogFields(shop);
    // Only the tab colours and the tab and button looks are named here. The gem and coin amounts
    // are not, so a change to those prices or bonuses belongs in the class defaults.
    shop.Field("colorsNameTab", &PopupIAP::colorsNameTab)
        .Field("lookTabOn", &PopupIAP::lookTabOn)
        .Field("lookTabOff", &PopupIAP::lookTabOff)
        .Field("sprite_bg_normal", &PopupIAP::sprite_bg_normal)
        .Field("sprite_bg_hightlight", &PopupIAP::sprite_bg_hightlight);
    // The field is declared in the shared TabChest base, so both chest tabs register the same
    // member, each under its own type name.
    types.Register<TabChestCommon>("TabChestCommon").Field("animationReferenceAsset", &TabChest::animationReferenceAsset);
    types.Register<TabChestEpic>("TabChestEpic").Field("animationReferenceAsset", &TabChest::animationReferenceAsset);
    types.Register<TabPacks>("TabPacks");
    DialogFields(types.Register<MessageShopViewDialog>("MessageShopViewDialog"));
}

}  // namespace game
