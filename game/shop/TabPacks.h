#pragma once
// The shop's packs tab: a carousel of the chapter packs still on sale (one
// shown at a time, arrows to the others), the money pack and the remove-ads
// pack, each sold once for real money and shown in the pack dialog. A
// chapter pack bought here or from the level map leaves the carousel for
// good ("buy_pack_chap" + chapter); the one-time packs are covered once sold.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TabPacks : public engine::Component {
public:
    static constexpr const char* kLocation = "TabPacks";
    static constexpr const char* kChapterBoughtPrefix = "buy_pack_chap";  // + chapter
    static constexpr const char* kPackGemKey = "OnBuyPackGem";
    static constexpr const char* kPackRemoveAdsKey = "OnBuyPackRemoveAds";

    // ---- parts (bound by path when the tab wakes) ----
    std::vector<engine::Button*> btnPackKey;  // one per chapter pack
    engine::Button* btnPackGem = nullptr;
    engine::Button* btnPackRemoveAds = nullptr;
    std::vector<engine::Text*> txtCostPackKey;  // its length is the number of chapter packs
    engine::Text* txtCostPackGem = nullptr;
    engine::Text* txtCostPackRemoveAds = nullptr;
    engine::GameObject* imgBlockPackGem = nullptr;
    engine::GameObject* imgBlockPackRemoveAds = nullptr;
    std::vector<engine::Text*> txtTileChappter;
    engine::Button* btnLeft = nullptr;
    engine::Button* btnRight = nullptr;

    int chapter_current = -1;
    std::vector<int> ListIDPackChapterAvailable;  // ascending

    // ---- buttons ----
    void OnBuyPackKey(int chapter);
    void OnBuyPackGem();
    void OnBuyPackRemoveAds();
    void OnNextPackChapter();
    void OnPrevPackChapter();

    // ---- internal ----
    void OnInitChapterPack();
    void OnGetChapterCurrent();
    void OnGotoChapter(int chapter);
    void OnSetBlock();

    [[nodiscard]] nlohmann::ordered_json DumpState() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // No chapter pack left to show: neither a pack nor an arrow.
    void ShowNoChapterPack();
    [[nodiscard]] bool ArrowShown(const engine::Button* arrow) const;
};

}  // namespace game
