#pragma once
// One slot of the fragment conversion: the hero whose fragments are given
// (slot A) or the hero that receives them (slot B). A plain record over the
// parts of its slot in the dialog's tree; the hero it holds stays while the
// dialog lives, and is shown again at each refresh.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class HeroDataRecord;

// The heroes of the loaded hero table; a hero by id, null (without a log
// line: an empty slot asks too) when there is none.
[[nodiscard]] int HeroCount();
[[nodiscard]] const HeroDataRecord* HeroOrNull(int id);

// A fragment bar: `have` out of `need`, filled up to full, its look full or not, and its "have/need" text.
void ShowFragmentBar(engine::Image* fill, engine::Text* text, const std::vector<std::string>& sprites, int have, int need);

struct CardConvert {
    int idHero = -1;  // -1: empty
    int rank = 0;     // the hero's current rank (ERank value)
    bool isSelected = false;
    float number_card = 5;  // the fragments the slot asks for
    engine::GameObject* objIcon = nullptr;
    engine::GameObject* objTextName = nullptr;
    engine::GameObject* objFragment = nullptr;
    engine::GameObject* objActive = nullptr;  // the mark of the slot being filled
    std::string sprite_default = "panel_card";
    engine::Image* imgBG = nullptr;
    engine::Image* img_progressFragment = nullptr;
    engine::Text* txt_progress = nullptr;
    std::vector<std::string> sprite_progress{"bar_progress", "bar_hp"};  // full, not full
    engine::Image* imgAvatar = nullptr;
    engine::Text* txtName = nullptr;

    // Takes the parts below the slot's object.
    void Bind(engine::GameObject& slot);
    // The default look, nothing shown; the hero id stays.
    void OnReset();
    void OnSelect(bool selected);
    // Shows the hero again when one is set.
    void OnRefresh();
    void OnShowData(int id);
    // The hero's name as the slot shows it ("" when empty).
    [[nodiscard]] std::string Name() const;
};

}  // namespace game
