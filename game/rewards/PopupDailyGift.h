#pragma once
// The daily login calendar: one gift per day of play, 28 days. The menu
// opens it on its first visit of a day; it takes today's gift by itself one
// second after it opens (closing it sooner takes nothing) and is destroyed
// when it closes. Past the last day every cell shows taken and the day's
// claim pays nothing.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "game/core/LocalizeMono.h"
#include "game/ui/DailyGiftCalendar.h"
#include "game/ui/PopupIapParams.h"

namespace engine {
class RectTransform;
}

namespace game {

class DailyItemUI;

class PopupDailyGift : public DailyGiftCalendar {
public:
    enum class TypeItem : int { COIN = 0, GEM = 1, COMMON_KEY = 2, EPIC_KEY = 3, HERO_0 = 4, RANDOM_HERO = 5 };
    struct DailyItem {
        TypeItem typeItem = TypeItem::COIN;
        int value = 0;
    };

    static constexpr const char* kLocation = "PopupDailyGift";
    static constexpr const char* kFirstHeroSaleKey = "first.hero3";
    static constexpr float kClaimDelaySeconds = 1.0f;
    static constexpr int kHeroFragments = 2;  // of hero 0; a HERO_0 entry's value is only shown
    static constexpr float kTabletScale = 0.85f;

    // The calendar's gifts, day 1 first.
    [[nodiscard]] static const std::vector<DailyItem>& DailyItems();

    std::vector<LocalizeMono> localizeMonos;
    std::vector<DailyItem> dailyItems = DailyItems();
    std::vector<DailyItemUI*> dailyItemUIs;
    std::vector<std::string> spriteItem;  // icon by TypeItem COIN to EPIC_KEY (layout data)
    std::vector<engine::RectTransform*> Contents;
    int giftId = 0;
    bool isCollected = false;  // this calendar paid today's gift

    void Show(std::function<void()> claimCallback, std::function<void(bool)> onClose) override;
    // Takes today's gift, once a day.
    void OnClaim();
    // The close button and the device back key.
    void Back();
    void OnShowCoinPacks();
    void OnShowGemPacks();

    // The calendar's part of the state dump.
    [[nodiscard]] static nlohmann::ordered_json DumpState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Localize();
    void ShowShop(PopupIapParams::TypePopup panel);
    std::function<void()> claimCallback_;
    std::function<void(bool)> onClose_;
    bool closed_ = false;
};

}  // namespace game
