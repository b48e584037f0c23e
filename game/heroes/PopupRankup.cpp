/*
 * Compares a hero's form with the next one and carries out the paid rank-up. Setup loads the hero
 * and fills both sides, and while the dialog is open each item change recolours the prices.
 * OnRankup checks the stored state again, charges stones and gems together with the new form, and
 * opens the celebration once the dialog is hidden. The hero record, its stats and the gem price
 * are kept between these steps, and a null record means that no hero has been loaded yet.
 */
#include "game/heroes/PopupRankup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/heroes/CharacterInfo.h"
#include "game/heroes/HeroTexts.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/PopupUnlock.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/TopUIMenu.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

// The new value comes first, then the old: Gain(130, 100) shows 130 followed by +30.
std::string Gain(int next, int now) {
    return "<color=#00e4fe>" + std::to_string(next) + "</color> <color=#75FA59>+" + std::to_string(next - now) + " </color>";
}

// Both sides use the same child names below their own root, and the root must end with a slash
// because the names are simply appended.
void BindPanel(const engine::Component& self, InforRankup& panel, const std::string& root) {
    engine::Bind(self, panel.heroui, root + "Hero");
    engine::Bind(self, panel.imgRank, root + "ImgRank");
    engine::Bind(self, panel.txtLevel, root + "TxtLevel");
    engine::Bind(self, panel.txtDamage, root + "Stats/TxtDamage");
    engine::Bind(self, panel.txtKI, root + "Stats/TxtKI");
    engine::Bind(self, panel.txtHP, root + "Stats/TxtHP");
    engine::Bind(self, panel.txtSpeed, root + "Stats/TxtSpeed");
}

}  // namespace

void InforRankup::OnShow(const HeroDataRecord& heroData, const CharacterInfo& characterInfo, PopupRankup& dialog) {
    const int hero = dialog.IDHero;
    // A rank-up leaves the level as it is, so both sides show the same level and only the cap
    // differs: 10/10 beside 10/20, for example.
    const int level = heroData.getLevel();
    const ERank rank = isCurrentRank ? heroData.getRank() : heroData.getRankNext();
    if (heroui != nullptr) {
        if (isCurrentRank) heroui->OnShow(hero, true);
        else heroui->OnShowNextRank(hero, true);
    }
    if (imgRank != nullptr) imgRank->look = GameManager::spriteRanks(rank);
    const int cap = isCurrentRank ? heroData.getMaxLevel_RankCurrent() : heroData.getMaxLevel_RankNext();
    SetText(txtLevel, Localize("Heroes.Level") + " " + std::to_string(level + 1) + "/" + std::to_string(cap));
    if (txtLevel != nullptr) txtLevel->color = GameManager::color_Rank(rank);
    // Speed is shown without a gain on both sides, since it is computed from the level alone.
    SetText(txtSpeed, std::to_string(characterInfo.totalMoveSpeed(level)));
    if (isCurrentRank) {
        SetText(txtDamage, std::to_string(characterInfo.totalDamage(level)));
        SetText(txtKI, std::to_string(heroData.GetKI_RankCurrent()));
        SetText(txtHP, std::to_string(characterInfo.getMaxHP(level)));
    } else {
        SetText(txtDamage, Gain(characterInfo.totalDamage_NextRank(level), characterInfo.totalDamage(level)));
        SetText(txtKI, Gain(heroData.GetKI_RankNext(), heroData.GetKI_RankCurrent()));
        SetText(txtHP, Gain(characterInfo.getMaxHP_NextRank(level), characterInfo.getMaxHP(level)));
    }
}

// With the default base of 200, stone tier 2 costs 200 + 200 * 2 = 600 gems.
int PopupRankup::GemPrice(const HeroDataRecord& hero, int baseGems) { return baseGems + 200 * hero.IDStoneRequire(); }

void PopupRankup::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnRankup";
    BindPanel(*this, heroCurrent, "Content/Current/");
    BindPanel(*this, heroNext, "Content/Next/");
    // The flags decide which form each side reads, so they must be set before Setup calls OnShow.
    // They start out true, which would make the second side repeat the first.
    heroCurrent.isCurrentRank = true;
    heroNext.isCurrentRank = false;
    engine::Bind(*this, imgStoneRequire, "Content/Price/ImgStone");
    engine::Bind(*this, txtStoneRequire, "Content/Price/TxtStone");
    engine::Bind(*this, txtGemRequire, "Content/BtnRankup/TxtGem");
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnRankup")) button->onClick.AddListener([this] { OnRankup(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnBack")) button->onClick.AddListener([this] { OnBack(); });
}

void PopupRankup::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    auto p = std::dynamic_pointer_cast<PopupRankupParams>(params);
    if (p == nullptr) {
        engine::LogWarning("[PopupRankup] shown without a hero: it keeps what it showed before");
        return;
    }
    const HeroDataRecord* record = ConfigDataManager::Hero(p->idHero);
    // Nothing is stored until the stats are found, so a failed load leaves the previous hero, its
    // stats and its price together and consistent.
    auto stats = LoadBaseStats(record, "PopupRankup");
    if (stats == nullptr) return;
    // Must come before the two OnShow calls, which take the hero's number from the dialog.
    IDHero = p->idHero;
    heroData = record;
    characterInfo = std::move(stats);
    heroCurrent.OnShow(*heroData, *characterInfo, *this);
    heroNext.OnShow(*heroData, *characterInfo, *this);
    if (imgStoneRequire != nullptr) imgStoneRequire->look = GameManager::spritesStone(heroData->IDStoneRequire());
    SetText(txtStoneRequire, std::to_string(heroData->ValueStoneRequire()));
    gemRequire = GemPrice(*heroData, baseGems);
    SetText(txtGemRequire, std::to_string(gemRequire));
}

void PopupRankup::WalkIn() {
    BaseDialog::WalkIn();
    // Colours the prices once by hand, because the subscription reports only later changes.
    OnShowTextPriceColor();
    itemChange_ = DataManager::I().OnItemChange.Subscribe(this, [this] { OnShowTextPriceColor(); });
}

// The data manager may already be gone when the game shuts down, so its existence is checked
// first; asking for the instance unchecked is avoided here and in OnDisable.
void PopupRankup::WalkOut() {
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
    BaseDialog::WalkOut();
}

void PopupRankup::OnDisable() {
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
    BaseDialog::OnDisable();
}

// Having exactly the price is enough: 600 gems against a price of 600 stays white, 599 turns red.
// OnRankup compares in the same way, so colour and outcome agree.
void PopupRankup::OnShowTextPriceColor() {
    if (heroData == nullptr) return;
    const DataManager& data = DataManager::I();
    const engine::Color red{1, 0, 0, 1};
    if (txtGemRequire != nullptr) txtGemRequire->color = data.diamond() < gemRequire ? red : engine::Color::White();
    if (txtStoneRequire != nullptr)
        txtStoneRequire->color = data.GetStone(heroData->IDStoneRequire()) < heroData->ValueStoneRequire() ? red : engine::Color::White();
}

void PopupRankup::OnRankup() {
    if (heroData == nullptr) return;
    const HeroDataRecord& hero = *heroData;
    // The button's look is not the test: the stored state is.
    if (!hero.getUnlocked() || hero.getRank_Upped() >= hero.getMaxRank_Upped()) {
        engine::LogWarning("[PopupRankup] " + hero.name + " has no rank-up left: nothing charged");
        return;
    }
    DataManager& data = DataManager::I();
    // The tier and both amounts are read before anything is spent, because they belong to the
    // present form and OnUpRank moves the hero on from it.
    const int tier = hero.IDStoneRequire();
    const int stones = hero.ValueStoneRequire();
    const int gems = GemPrice(hero, baseGems);
    gemRequire = gems;
    // Gems are tested before stones, so a player short of both sees just the gem offer. Both tests
    // come before the first charge, so a refusal costs nothing.
    if (data.diamond() < gems) {
        AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
        // The callback captures nothing from this dialog and looks for the top bar when it runs.
        // With no bar in the world, the gem packs open as a popup instead.
        MessageWithOptionDialog::ShowNotEnough("Heroes.Gem", game::Localize("Heroes.Go"), [] {
            if (auto* bar = engine::World::Current().FindObjectOfType<TopUIMenu>()) bar->OnShowGemPacks();
            else DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
        });
        return;
    }
    if (data.GetStone(tier) < stones) {
        OnShowDialog(game::Localize("Other.NotEnoughSoul"));
        return;
    }
    {
        // Stones, gems and the new form land in one save.
        DataManager::DeferSave oneSave(data);
        // The charges and the new form must stay inside this block: the deferred save ends at its
        // closing brace, before the celebration is requested.
        data.SpendStone(tier, stones, kLocation);
        data.SpendDiamond(gems, kLocation);
        hero.OnUpRank();
    }
    // The hero's number is copied so that the callback does not have to reach back into a dialog
    // that has been hidden by then.
    const int id = IDHero;
    DialogManager::I().HideAndRun(this, [id] {
        DialogManager::I().Show(DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(id, true));
    });
}

void PopupRankup::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

// Shows the note as it is given, so callers pass text that is already localized.
void PopupRankup::OnShowDialog(const std::string& note) {
    auto params = std::make_shared<MessageDialogParams>();
    params->msg = note;
    DialogManager::I().Show(DialogIndex::MessageDialog, params);
}

}  // namespace game
