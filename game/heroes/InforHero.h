#pragma once
// The stat panel of a hero: what the hero is now and what its next level
// adds, or, for a locked hero, the best its first form can become. It only
// reads the hero record, the stored progress and the stats formulas.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct InforHero {
    engine::Text* txtPower = nullptr;
    engine::Text* txtHp = nullptr;
    engine::Text* txtSpeed = nullptr;
    engine::Text* txtAttack = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtRank = nullptr;
    engine::Text* txtKI = nullptr;
    engine::Text* txtHpTitle = nullptr;
    engine::Text* txtSpeedTitle = nullptr;
    engine::Text* txtAttackTitle = nullptr;
    engine::Text* txtKITitle = nullptr;
    engine::Image* imgRank = nullptr;
    std::vector<engine::GameObject*> objEffect;  // shown while the hero can still level
    std::vector<std::string> sprite_progress;    // looks: [0] full, [1] not full
    engine::Text* txt_progress = nullptr;
    engine::Image* img_progressFragment = nullptr;

    // Nothing changes when the hero record or its stats asset is missing.
    void OnShowInfor(int hero);
};

}  // namespace game
