/*
 * Registers the component types of the conversion dialog under the names given here, and ties
 * named fields to the members they set. A name is a plain string, so renaming a member does not
 * rename its field.
 */
#include "game/shop/ConvertLayoutTypes.h"

#include "engine/resources/LayoutTypes.h"
#include "game/shop/CardHero.h"
#include "game/shop/ItemStone.h"
#include "game/shop/MergeSplitStone.h"
#include "game/shop/PopupConvert.h"
#include "game/ui/LayoutFields.h"

namespace game {

void RegisterConvertLayoutTypes(engine::LayoutTypes& types) {
    auto convert = types.Register<PopupConvert>("PopupConvert");
    DialogFields(convert);
    convert.Field("lookTabOn", &PopupConvert::lookTabOn).Field("lookTabOff", &PopupConvert::lookTabOff);
    types.Register<CardHero>("CardHero").Field("sprite_progress", &CardHero::sprite_progress);
    types.Register<ItemStone>("ItemStone").Field("ID", &ItemStone::ID).Field("spriteReset", &ItemStone::spriteReset);
    types.Register<MergeSplitStone>("MergeSplitStone").Field("baseGem", &MergeSplitStone::baseGem);
}

}  // namespace game
