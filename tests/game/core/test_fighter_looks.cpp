// Every hero form, every opponent and every soul-stone tier has a look of its
// own, in the fighter's own colours, so the same fighter reads the same on
// the HUD, the cards, the map and the bracket, and no two read alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/LookLibrary.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"

namespace {

std::string Hex(const engine::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                  static_cast<int>(c.b * 255 + 0.5f));
    return text;
}

class FighterLooks : public ::testing::Test {
protected:
    engine::World world;
    engine::World::Scope scope{world};
    engine::LookLibrary& looks = world.Service<engine::LookLibrary>();
    void SetUp() override { game::ConfigDataManager::I().Init(nullptr); }
};

}  // namespace

TEST_F(FighterLooks, EveryHeroFormHasItsOwnCardAndAvatar) {
    std::set<std::pair<std::string, std::string>> seen;
    int count = 0;
    for (int id = 0; const game::HeroDataRecord* record = game::ConfigDataManager::Hero(id); ++id, ++count) {
        const game::HeroDataRecord& hero = *record;
        for (std::size_t f = 0; f < hero.sprite_avatar2.size(); ++f) {
            for (const std::string& name : {hero.sprite_avatar2[f], hero.sprite_avatar[f]}) {
                const engine::Look* look = looks.Find(name);
                ASSERT_NE(look, nullptr) << name;
                EXPECT_NE(look->label, "HERO") << name << " is still the stand-in tile";
                EXPECT_NE(look->label, "?") << name;
            }
            const engine::Look& card = *looks.Find(hero.sprite_avatar2[f]);
            EXPECT_TRUE(seen.insert({Hex(card.color), card.label}).second) << hero.sprite_avatar2[f] << " reads as another";
        }
    }
    EXPECT_GT(count, 10);
}

TEST_F(FighterLooks, EveryOpponentHasOnePortraitOfItsOwn) {
    std::set<std::pair<std::string, std::string>> seen;
    int count = 0;
    for (int id = 0; const game::ConfigFighterRecord* fighter = game::ConfigDataManager::Fighter(id); ++id, ++count) {
        const engine::Look* look = looks.Find(fighter->image);
        ASSERT_NE(look, nullptr) << fighter->image;
        EXPECT_NE(look->label, "?") << fighter->image << " is still the stand-in";
        EXPECT_EQ(look->label.substr(0, 1), fighter->name_show.substr(0, 1)) << fighter->image;
        EXPECT_TRUE(seen.insert({Hex(look->color), look->label}).second) << fighter->image << " reads as another";
    }
    EXPECT_GT(count, 30);
}

TEST_F(FighterLooks, EverySoulStoneTierReadsAsItsRank) {
    const char* letters[] = {"C", "B", "A", "AA", "S", "SS", "O"};
    std::set<std::string> colours;
    for (int tier = 0; tier < 7; ++tier) {
        const engine::Look* look = looks.Find("icon_stone_" + std::to_string(tier));
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->label, letters[tier]);
        EXPECT_TRUE(colours.insert(Hex(look->color)).second) << "tier " << tier;
    }
}
