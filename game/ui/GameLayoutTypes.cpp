/*
 * Tells the world's LayoutTypes service which component types a layout may name and which of their
 * fields it may set. RegisterGameLayoutTypes is the entry: it registers types one by one or
 * through the group functions, and passes the builders of dialogs and views to DialogFields and
 * ViewFields for the fields they share. Fields holding labels or object lists go through a read
 * and write pair, where the reader turns paths into pointers and the writer turns pointers back
 * into paths relative to the owner. It also gives Resources empty templates for popups that have
 * neither a template nor a layout file.
 */
#include "game/ui/GameLayoutTypes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleLayoutTypes.h"
#include "game/battle/LoadBattle.h"
#include "game/core/BootGameManager.h"
#include "game/core/LoadMainMenu.h"
#include "game/core/LoadUIView.h"
#include "game/core/LocalizeMono.h"
#include "game/heroes/CharacterItem.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/InforRankDialog.h"
#include "game/heroes/LevelStats.h"
#include "game/heroes/PopupRankup.h"
#include "game/heroes/PopupUnlock.h"
#include "game/heroes/UnlockStats.h"
#include "game/heroes/PopupTalent.h"
#include "game/heroes/TalentNode.h"
#include "game/modes/PopupWin.h"
#include "game/modes/PopupWinTournament.h"
#include "game/modes/TounamentView.h"
#include "game/battle/PauseView.h"
#include "game/battle/TutorialLayoutTypes.h"
#include "game/battle/TutorialView.h"
#include "game/battle/PopupRevive.h"
#include "game/modes/PopupLose.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/PopupLife.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/BuyBoosterDialog.h"
#include "game/modes/MapScrollItem.h"
#include "game/modes/PrepareFightView.h"
#include "game/modes/SelectLevelGroup.h"
#include "game/modes/SelectLevelNode.h"
#include "game/modes/SelectLevelView.h"
#include "game/modes/SelectMapView.h"
#include "game/rewards/PopupShowReward.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/ui/CreditView.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ExitGameDialog.h"
#include "game/ui/FxClaimStarReward.h"
#include "game/ui/HelpView.h"
#include "game/ui/Fx_ClampItem.h"
#include "game/ui/MenuView.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/RatingDialog.h"
#include "game/ui/SettingView.h"
#include "game/ui/ToolTip.h"
#include "game/ui/TopUIMenu.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewContainerObject.h"
#include "game/ui/ViewManager.h"
#include "game/ui/YesNoDialog.h"

namespace game {
namespace {

using engine::Json;
using engine::LayoutFieldReader;
using engine::LayoutTypes;
using engine::LayoutValue;

// Used in both directions: the reader looks up a name, the writer looks up a value. Three of the
// names differ only in case and the match is exact, so "Abc" and "ABC" select different values.
// LayoutFields.cpp keeps its own table and label functions for the same format, so a change to the
// format belongs in both.
const std::vector<std::pair<std::string, LocalizeMono::TypeText>> kTypeTexts = {
    {"abc", LocalizeMono::TypeText::abc},
    {"ABC", LocalizeMono::TypeText::ABC},
    {"Abc", LocalizeMono::TypeText::Abc},
    {"AbcAbc", LocalizeMono::TypeText::AbcAbc}};

// One label {"text": PATH, "key": KEY, "typeText": "ABC", "isNewLine": false};
// false (with the reason) when it cannot be used.
bool ReadLocalizeMono(LocalizeMono& label, const Json& entry, LayoutFieldReader& r) {
    if (!entry.is_object()) return r.Fail("a label must be an object: " + entry.dump());
    // Keys may come in any order and an unknown one is refused, so a misspelt field is reported
    // and not dropped. The required ones are checked after the loop, as a missing key never
    // reaches it.
    for (const auto& [key, value] : entry.items()) {
        if (key == "text") {
            label.textsLocalize = r.Component<engine::Text>(value, "Text");
            // No reason is set here; the list reader reports whatever Component left in the
            // reader.
            if (label.textsLocalize == nullptr) return false;
        } else if (key == "key") {
            if (!LayoutValue<std::string>::Read(value, label.key)) return r.Fail("\"key\" must be a text");
        } else if (key == "typeText") {
            // is_string comes first because get<std::string> throws on another JSON type; a number
            // such as 3 so ends in the error below.
            auto known = std::find_if(kTypeTexts.begin(), kTypeTexts.end(), [&value](const auto& entry) {
                return value.is_string() && value.template get<std::string>() == entry.first;
            });
            if (known == kTypeTexts.end()) return r.Fail("\"typeText\" must be abc, ABC, Abc or AbcAbc, not " + value.dump());
            label.typeText = known->second;
        } else if (key == "isNewLine") {
            if (!LayoutValue<bool>::Read(value, label.isNewLine)) return r.Fail("\"isNewLine\" must be true or false");
        } else {
            return r.Fail("a label has no field \"" + key + "\"");
        }
    }
    // An empty key counts as missing, so {"text": PATH, "key": ""} fails although both fields were
    // read.
    if (label.textsLocalize == nullptr || label.key.empty()) return r.Fail("a label needs a \"text\" and a \"key\"");
    return true;
}

// A list of labels; a label that cannot be used is left out, the others kept.
bool ReadLocalizeMonos(std::vector<LocalizeMono>& out, const Json& j, LayoutFieldReader& r) {
    if (!j.is_array()) return r.Fail("expected a list of {\"text\", \"key\", \"typeText\", \"isNewLine\"}");
    std::vector<LocalizeMono> labels;
    std::string errors;
    for (const Json& entry : j) {
        LocalizeMono label;
        if (ReadLocalizeMono(label, entry, r)) {
            labels.push_back(std::move(label));
        } else {
            // Each reason is collected as its label fails, since one reader serves the whole list.
            errors += (errors.empty() ? "" : "; ") + r.error();
        }
    }
    // The good labels are stored even when the result is false: of three entries with a bad second
    // one, `out` gets the first and third, and Fail reports the second's reason.
    out = std::move(labels);
    return errors.empty() || r.Fail(errors);
}

// Writes the labels in the form ReadLocalizeMonos takes, with each text's path relative to the
// owner's object.
Json WriteLocalizeMonos(const engine::Component& owner, const std::vector<LocalizeMono>& labels) {
    Json list = Json::array();
    for (const LocalizeMono& label : labels) {
        Json entry;
        // An unset text still gets its entry, with an empty path, so the list keeps its length and
        // order.
        entry["text"] = label.textsLocalize != nullptr
                            ? engine::RelativePath(owner.gameObject(), label.textsLocalize->gameObject())
                            : std::string();
        entry["key"] = label.key;
        // The name is found by value; a value not in the table would leave "typeText" out.
        for (const auto& [name, type] : kTypeTexts)
            if (type == label.typeText) entry["typeText"] = name;
        // Written only when true, so a label without it reads back with the member's initial
        // value.
        if (label.isNewLine) entry["isNewLine"] = true;
        list.push_back(std::move(entry));
    }
    return list;
}

// A list of objects of the tree by path.
bool ReadObjects(std::vector<engine::GameObject*>& out, const Json& j, LayoutFieldReader& r) {
    if (!j.is_array()) return r.Fail("expected a list of paths");
    // Collected aside and moved over at the end: one bad path fails the whole list and leaves
    // `out` as it was, unlike the labels, where the good ones are kept.
    std::vector<engine::GameObject*> objects;
    for (const Json& path : j) {
        engine::GameObject* o = r.Object(path);
        if (o == nullptr) return false;
        objects.push_back(o);
    }
    out = std::move(objects);
    return true;
}

Json WriteObjects(const engine::Component& owner, const std::vector<engine::GameObject*>& objects) {
    Json list = Json::array();
    for (const engine::GameObject* o : objects)
        list.push_back(o != nullptr ? engine::RelativePath(owner.gameObject(), *o) : std::string());
    return list;
}

// Adds the fields shared by dialogs. T must derive from BaseDialog and be a Component, since the
// member pointers are BaseDialog's and the writer passes the dialog as the owner of the paths. The
// builder comes by value and nothing is returned, so a caller that has more fields to add keeps
// its own builder.
template <class T>
void DialogFields(LayoutTypes::Builder<T> b) {
    b.Field(
         "localizeMonos", [](T& d, const Json& j, LayoutFieldReader& r) { return ReadLocalizeMonos(d.localizeMonos, j, r); },
         [](const T& d) { return WriteLocalizeMonos(d, d.localizeMonos); })
        .Field("isSkipDevice", &BaseDialog::isSkipDevice)
        .Field("texturesUnloadWhenDestroy", &BaseDialog::texturesUnloadWhenDestroy);
}

// Adds the fields shared by views, including objX2, whose list of pointers needs the path
// functions above. T has to derive from View for the last field to bind.
template <class T>
void ViewFields(LayoutTypes::Builder<T> b) {
    b.Field(
         "localizeMonos", [](T& v, const Json& j, LayoutFieldReader& r) { return ReadLocalizeMonos(v.localizeMonos, j, r); },
         [](const T& v) { return WriteLocalizeMonos(v, v.localizeMonos); })
        .Field(
            "objX2", [](T& v, const Json& j, LayoutFieldReader& r) { return ReadObjects(v.objX2, j, r); },
            [](const T& v) { return WriteObjects(v, v.objX2); })
        .Field("texturesUnloadWhenDestroy", &View::texturesUnloadWhenDestroy);
}

// A popup whose screen comes later: an empty full-screen object, so the
// managers' calls have something to show. A layout file, once there, wins.
void RegisterPopupStandIns(engine::World& world) {
    auto& resources = world.Service<engine::Resources>();
    for (const char* path : {ViewManager::kPopupWinPath, ViewManager::kPopupLosePath, ViewManager::kPopupRevivePath,
                             ViewManager::kPopupDailyGiftPath, DialogManager::kPopupWinTournamentPath}) {
        if (resources.HasTemplate(path) || resources.LayoutFile(path)) continue;
        const std::string p(path);
        // The object is named after the last part of the path: "a/b/PopupX" gives "PopupX".
        // Without a slash rfind gives npos, npos + 1 wraps to 0 and the whole path is the name.
        const std::string name = p.substr(p.rfind('/') + 1);
        // The name is captured by copy because the factory outlives this loop pass.
        resources.RegisterTemplate(p, [name](engine::World& w) -> engine::GameObject& {
            auto& root = w.CreateObject(name);
            root.AddComponent<engine::RectTransform>().Stretch();
            return root;
        });
    }
}

// The story campaign's screens: the chapter view and its cards, the level
// map and the chapter maps' nodes, the booster dialogs and the pre-fight screen.
void RegisterCampaignTypes(LayoutTypes& types) {
    ViewFields(types.Register<SelectMapView>("SelectMapView"));
    ViewFields(types.Register<SelectLevelView>("SelectLevelView"));
    ViewFields(types.Register<PrepareFightView>("PrepareFightView"));
    DialogFields(types.Register<BoosterDialog>("BoosterDialog"));
    DialogFields(types.Register<BuyBoosterDialog>("BuyBoosterDialog"));
    // This type and the two after it are registered without the shared fields, so they offer only
    // what is listed here.
    types.Register<MapScrollItem>("MapScrollItem")
        .Field("mapId", &MapScrollItem::mapId)
        .Field("colorDf", &MapScrollItem::colorDf)
        .Field("colorLocked", &MapScrollItem::colorLocked);
    types.Register<SelectLevelGroup>("SelectLevelGroup").Field("mapId", &SelectLevelGroup::mapId);
    types.Register<SelectLevelNode>("SelectLevelNode")
        .Field("levelId", &SelectLevelNode::levelId)
        .Field("charId", &SelectLevelNode::charId)
        .Field("isLevelBoss", &SelectLevelNode::isLevelBoss)
        .Field(
            "spriteBoss",
            [](SelectLevelNode& n, const Json& j, LayoutFieldReader& r) {
                // Read into a temporary and checked against the size of spriteBoss before the
                // copy, which could otherwise write past its end. With room for two, a list of one
                // or three looks is refused and the node keeps what it had.
                std::vector<std::string> looks;
                if (!LayoutValue<std::vector<std::string>>::Read(j, looks) || looks.size() != n.spriteBoss.size())
                    return r.Fail("expected two looks: [locked, unlocked]");
                std::copy(looks.begin(), looks.end(), n.spriteBoss.begin());
                return true;
            },
            [](const SelectLevelNode& n) { return Json(std::vector<std::string>(n.spriteBoss.begin(), n.spriteBoss.end())); });
}

// The reward-grant dialog, the reward card popup and its cards.
void RegisterRewardTypes(LayoutTypes& types) {
    // The builder is kept in a variable because DialogFields returns nothing to chain on; both
    // calls add to the same type.
    auto grant = types.Register<BuyMarevDialog>("BuyMarevDialog");
    DialogFields(grant);
    grant.Field("skinsRank", &BuyMarevDialog::skinsRank)
        .Field("anims", &BuyMarevDialog::anims)
        .Field("spritesMoney", &BuyMarevDialog::spritesMoney)
        .Field("spritesProgress", &BuyMarevDialog::spritesProgress);
    auto cards = types.Register<PopupShowReward>("PopupShowReward");
    DialogFields(cards);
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
        .Field("spritesProgress", &CardItem::spritesProgress)
        .Field("open_card", &CardItem::open_card);
    types.Register<CardItem2>("CardItem2")
        .Field("spriteCoin", &CardItem2::spriteCoin)
        .Field("spriteGem", &CardItem2::spriteGem)
        .Field("spriteEpicKey", &CardItem2::spriteEpicKey)
        .Field("spriteCommonKey", &CardItem2::spriteCommonKey);
}

// The hero displays: the portrait, the level-feature strip, the hero cell,
// the forms dialog and the rank-up and unlock popups.
void RegisterHeroTypes(LayoutTypes& types) {
    types.Register<HeroUIManager>("HeroUIManager")
        .Field("allHeroDataAsset", &HeroUIManager::allHeroDataAsset)
        .Field("heroDataAssets", &HeroUIManager::heroDataAssets)
        .Field("animHero", &HeroUIManager::animHero)
        .Field("anim", &HeroUIManager::anim);
    types.Register<LevelStats>("LevelStats");
    types.Register<UnlockStats>("UnlockStats")
        .Field("sprHp", &UnlockStats::sprHp)
        .Field("sprSpeed", &UnlockStats::sprSpeed)
        .Field("sprKi", &UnlockStats::sprKi)
        .Field("sprDamage", &UnlockStats::sprDamage)
        .Field("sprUltimateSkills", &UnlockStats::sprUltimateSkills)
        .Field("idHero", &UnlockStats::idHero);
    types.Register<CharacterItem>("CharacterItem").Field("fighterIndex", &CharacterItem::fighterIndex);
    DialogFields(types.Register<InforRankDialog>("InforRankDialog"));
    auto rankup = types.Register<PopupRankup>("PopupRankup");
    DialogFields(rankup);
    rankup.Field("baseGems", &PopupRankup::baseGems);
    auto unlock = types.Register<PopupUnlock>("PopupUnlock");
    DialogFields(unlock);
    unlock.Field("spriteRank", &PopupUnlock::spriteRank);
}

// The talent dialog and its wheel's nodes.
void RegisterTalentTypes(LayoutTypes& types) {
    // The spin settings are set per layout, on top of the shared dialog fields.
    auto popup = types.Register<PopupTalent>("PopupTalent");
    DialogFields(popup);
    popup.Field("spinMaxTime", &PopupTalent::spinMaxTime)
        .Field("spinMinTime", &PopupTalent::spinMinTime)
        .Field("maxRound", &PopupTalent::maxRound);
    // A layout names the talent by these strings, and they are tied to the ETalent values by this
    // list alone: a new talent needs a line here before a layout can use it.
    types.Register<TalentNode>("TalentNode")
        .Enum("talent", &TalentNode::talent,
              {{"STRENGTH", ETalent::STRENGTH},
               {"RECOVER", ETalent::RECOVER},
               {"PATROL_EARNINGS", ETalent::PATROL_EARNINGS},
               {"DMG_BOOSTER", ETalent::DMG_BOOSTER},
               {"HP_BOOSTER", ETalent::HP_BOOSTER},
               {"ENERGY", ETalent::ENERGY},
               {"SKILL_SPECIAL", ETalent::SKILL_SPECIAL},
               {"SKILL_ULTIMATE", ETalent::SKILL_ULTIMATE},
               {"POWER", ETalent::POWER}})
        .Field("spBgNormal", &TalentNode::spBgNormal)
        .Field("spBgClick", &TalentNode::spBgClick)
        .Field("spIconNormal", &TalentNode::spIconNormal)
        .Field("spIconLock", &TalentNode::spIconLock);
}

}  // namespace

void RegisterGameLayoutTypes(engine::World& world) {
    auto& types = world.Service<LayoutTypes>();
    // The string is written out by hand and is not tied to the class, so renaming a class leaves
    // the layout name as it was.
    DialogFields(types.Register<MessageDialog>("MessageDialog"));
    DialogFields(types.Register<MessageWithOptionDialog>("MessageWithOptionDialog"));
    DialogFields(types.Register<YesNoDialog>("YesNoDialog"));
    DialogFields(types.Register<ExitGameDialog>("ExitGameDialog"));
    RegisterRewardTypes(types);
    DialogFields(types.Register<PopupLife>("PopupLife"));
    types.Register<ToolTip>("ToolTip");
    types.Register<UI2DManager>("UI2DManager");
    types.Register<ViewContainerObject>("ViewContainerObject");
    types.Register<PopupLanguage>("PopupLanguage");
    types.Register<Fx_ClampItem>("Fx_ClampItem")
        .Field("useScaleIcon", &Fx_ClampItem::useScaleIcon)
        .Field("audioStart", &Fx_ClampItem::audioStart)
        .Field("audioClip", &Fx_ClampItem::audioClip);
    // View itself is registered too, so a screen without a class of its own can use the base type
    // with the shared fields.
    ViewFields(types.Register<View>("View"));
    ViewFields(types.Register<MenuView>("MenuView"));
    ViewFields(types.Register<TounamentView>("TounamentView"));
    // This type and the two after it get none of the shared dialog or view fields here.
    types.Register<PopupWinTournament>("PopupWinTournament");
    types.Register<PopupWin>("PopupWin");
    types.Register<FxClaimStarReward>("FxClaimStarReward");
    ViewFields(types.Register<PauseView>("PauseView"));
    ViewFields(types.Register<HelpView>("HelpView"));
    ViewFields(types.Register<TutorialView>("TutorialView"));
    RegisterTutorialLayoutTypes(world);
    types.Register<PopupRevive>("PopupRevive");
    // Only the label list is offered, through the same pair the dialogs use; isSkipDevice and
    // texturesUnloadWhenDestroy are not declared for this popup here.
    types.Register<PopupLose>("PopupLose").Field(
        "localizeMonos", [](PopupLose& p, const Json& j, LayoutFieldReader& r) { return ReadLocalizeMonos(p.localizeMonos, j, r); },
        [](const PopupLose& p) { return WriteLocalizeMonos(p, p.localizeMonos); });
    RegisterCampaignTypes(types);
    RegisterHeroTypes(types);
    RegisterTalentTypes(types);
    DialogFields(types.Register<SettingView>("SettingView"));
    DialogFields(types.Register<RatingDialog>("RatingDialog"));
    ViewFields(types.Register<CreditView>("CreditView"));
    // Shares the objX2 reader with the views: one bad path fails the field and the old list stays.
    types.Register<TopUIMenu>("TopUIMenu")
        .Field(
            "objX2", [](TopUIMenu& t, const Json& j, LayoutFieldReader& r) { return ReadObjects(t.objX2, j, r); },
            [](const TopUIMenu& t) { return WriteObjects(t, t.objX2); });
    types.Register<BootGameManager>("BootGameManager");
    types.Register<LoadMainMenu>("LoadMainMenu");
    types.Register<LoadBattle>("LoadBattle");
    types.Register<LoadUIView>("LoadUIView");
    // Works on Resources and not on `types`; a popup template registered before this point is
    // kept.
    RegisterPopupStandIns(world);
    RegisterBattleLayoutTypes(world);
}

}  // namespace game
