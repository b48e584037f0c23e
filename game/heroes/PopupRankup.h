#pragma once
// The rank-up dialog: the hero's current form beside its next one, and the
// evolve button that takes the hero there for soul stones and gems. The
// stones, the gems and the new rank are stored in one save before the
// celebration opens.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterInfo;
class HeroDataRecord;
class HeroUIManager;
class PopupRankup;
class TopUIMenu;

struct PopupRankupParams : DialogParams {
    int idHero = 0;
    explicit PopupRankupParams(int hero = 0) : idHero(hero) {}
};

// One side of the comparison.
struct InforRankup {
    HeroUIManager* heroui = nullptr;
    engine::Image* imgRank = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtDamage = nullptr;
    engine::Text* txtKI = nullptr;
    engine::Text* txtHP = nullptr;
    engine::Text* txtSpeed = nullptr;
    bool isCurrentRank = true;

    void OnShow(const HeroDataRecord& heroData, const CharacterInfo& characterInfo, PopupRankup& dialog);
};

class PopupRankup : public BaseDialog {
public:
    static constexpr const char* kLocation = "PopupRankup";

    InforRankup heroCurrent;
    InforRankup heroNext;  // isCurrentRank false
    const HeroDataRecord* heroData = nullptr;
    std::shared_ptr<const CharacterInfo> characterInfo;
    engine::Image* imgStoneRequire = nullptr;
    engine::Text* txtStoneRequire = nullptr;
    int IDHero = 0;
    engine::Text* txtGemRequire = nullptr;
    int baseGems = 200;
    int gemRequire = 100;
    TopUIMenu* topui = nullptr;  // the top bar the gem offer leads to, when there is one

    // The gems a rank-up costs from the hero's form now: baseGems + 200 per stone tier.
    [[nodiscard]] static int GemPrice(const HeroDataRecord& hero, int baseGems);

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;
    void OnShowTextPriceColor();
    // The evolve button.
    void OnRankup();
    void OnBack();
    void OnShowDialog(const std::string& note);

protected:
    void Awake() override;
    // A dialog taken away without its walk-out stops listening too.
    void OnDisable() override;

private:
    engine::SubscriptionToken itemChange_ = 0;
};

}  // namespace game
