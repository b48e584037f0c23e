// Every hero form, every opponent and every soul-stone tier has a look of its
// own, in the fighter's own colours, so the same fighter reads the same on
// the HUD, the cards, the map and the bracket, and no two read alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/text/UnicodeCase.h"
#include "engine/core/World.h"
#include "engine/render/LookLibrary.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"

namespace {

// Rounds each channel to eight bits, so 0.5 gives 0.5 * 255 + 0.5 = 128 and prints as 80.
// Comparing these texts treats two colours that round to the same step as equal.
std::string Hex(const engine::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                  static_cast<int>(c.b * 255 + 0.5f));
    return text;
}

class FighterLooks : public ::testing::Test {
protected:
    engine::World world;
    // Declared after the world it refers to, so it is built after it and destroyed before it.
    engine::World::Scope scope{world};
    engine::LookLibrary& looks = world.Service<engine::LookLibrary>();
    void SetUp() override { game::ConfigDataManager::I().Init(nullptr); }

    // The skin the fight draws the fighter in.
    const engine::SkinData* Skin(const std::string& skeleton, const std::string& skin) {
        // The path is lowercased but the skin name is looked up as written. Null covers both a
        // skeleton that does not load and a skin it does not have, so callers check once.
        auto data = world.Service<engine::SkeletonLibrary>().Load("skeletons/fighters/" + engine::ToLower(skeleton));
        return data ? data->FindSkin(skin) : nullptr;
    }
    // The look draws the figure of that skin: its colours and build, framed as asked.
    void ExpectFigureOf(const std::string& lookName, const engine::SkinData& skin, engine::FigureFrame frame,
                        bool shade) {
        SCOPED_TRACE(lookName);
        const engine::Look* look = looks.Find(lookName);
        // A fatal check leaves only this helper; the calling loop goes on to the next look.
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->figure.has_value()) << "a tile, not the fighter";
        EXPECT_EQ(Hex(look->figure->body), Hex(skin.color));
        // The accent is optional, and a skin without one leaves the look's accent unchecked.
        if (skin.accent) {
            EXPECT_EQ(Hex(look->figure->accent), Hex(*skin.accent));
        }
        EXPECT_FLOAT_EQ(look->figure->build, skin.build);
        EXPECT_FLOAT_EQ(look->figure->head, skin.head);
        EXPECT_EQ(look->figure->frame, frame);
        EXPECT_EQ(look->figure->shade, shade);
        EXPECT_NE(Hex(look->color), Hex(skin.color)) << "the figure would vanish into its backdrop";
    }
};

}  // namespace

TEST_F(FighterLooks, EveryHeroFormHasItsOwnCardAndAvatar) {
    std::set<std::pair<std::string, std::string>> seen;
    int count = 0;
    // Ids run upwards from 0 until the table returns null, so a gap in the ids would end the walk
    // early.
    for (int id = 0; const game::HeroDataRecord* record = game::ConfigDataManager::Hero(id); ++id, ++count) {
        const game::HeroDataRecord& hero = *record;
        // One index serves both lists, so a form's card and avatar must stand at the same position
        // and the avatar list must be at least as long.
        for (std::size_t f = 0; f < hero.sprite_avatar2.size(); ++f) {
            for (const std::string& name : {hero.sprite_avatar2[f], hero.sprite_avatar[f]}) {
                const engine::Look* look = looks.Find(name);
                ASSERT_NE(look, nullptr) << name;
                EXPECT_NE(look->label, "HERO") << name << " is still the stand-in tile";
                EXPECT_NE(look->label, "?") << name;
            }
            // The loop above has already asserted that this name resolves. Only the card goes into
            // the set, so an avatar may share its form's colour and label.
            const engine::Look& card = *looks.Find(hero.sprite_avatar2[f]);
            EXPECT_TRUE(seen.insert({Hex(card.color), card.label}).second) << hero.sprite_avatar2[f] << " reads as another";
        }
    }
    // Without a floor on the count, an empty table would skip the loop and pass.
    EXPECT_GT(count, 10);
}

TEST_F(FighterLooks, EveryOpponentHasOnePortraitOfItsOwn) {
    std::set<std::pair<std::string, std::string>> seen;
    int count = 0;
    for (int id = 0; const game::ConfigFighterRecord* fighter = game::ConfigDataManager::Fighter(id); ++id, ++count) {
        const engine::Look* look = looks.Find(fighter->image);
        ASSERT_NE(look, nullptr) << fighter->image;
        EXPECT_NE(look->label, "?") << fighter->image << " is still the stand-in";
        // The label must open with the first byte of the shown name; the rest of it may differ,
        // which leaves room to tell apart opponents sharing an initial.
        EXPECT_EQ(look->label.substr(0, 1), fighter->name_show.substr(0, 1)) << fighter->image;
        EXPECT_TRUE(seen.insert({Hex(look->color), look->label}).second) << fighter->image << " reads as another";
    }
    EXPECT_GT(count, 30);
}

// Cards, avatars, the locked pair and the fragment all draw the fighter the
// fight draws: each form's skin on its card and avatar, the first form's for
// the silhouette and the fragment; every opponent its own skin.
TEST_F(FighterLooks, EveryPortraitDrawsTheFightersOwnFigure) {
    int heroes = 0;
    for (int id = 0; const game::HeroDataRecord* hero = game::ConfigDataManager::Hero(id); ++id, ++heroes) {
        // Index 0 is read again after the loop, so an empty list has to stop here.
        ASSERT_FALSE(hero->skin_name.empty());
        for (std::size_t f = 0; f < hero->skin_name.size() && f < hero->sprite_avatar2.size(); ++f) {
            const engine::SkinData* skin = Skin(hero->levelData, hero->skin_name[f]);
            ASSERT_NE(skin, nullptr) << hero->skin_name[f];
            ExpectFigureOf(hero->sprite_avatar2[f], *skin, engine::FigureFrame::Full, false);
            ExpectFigureOf(hero->sprite_avatar[f], *skin, engine::FigureFrame::Bust, false);
        }
        const engine::SkinData* first = Skin(hero->levelData, hero->skin_name[0]);
        ASSERT_NE(first, nullptr);
        // Shade is what separates the locked pair from the normal portraits: same skin, same
        // frames, but drawn as a silhouette.
        ExpectFigureOf(hero->spriteLocked2, *first, engine::FigureFrame::Full, true);
        ExpectFigureOf(hero->spriteLocked, *first, engine::FigureFrame::Bust, true);
        ExpectFigureOf(game::GameManager::spritesFragment(id), *first, engine::FigureFrame::Bust, false);
    }
    EXPECT_GT(heroes, 10);
    int opponents = 0;
    for (int id = 0; const game::ConfigFighterRecord* fighter = game::ConfigDataManager::Fighter(id); ++id, ++opponents) {
        // Opponents name their skeleton by the skin itself, where heroes use levelData.
        auto data = world.Service<engine::SkeletonLibrary>().Load("skeletons/fighters/" + engine::ToLower(fighter->skin_name));
        ASSERT_NE(data, nullptr) << fighter->skin_name;
        const engine::SkinData* skin = data->FindSkin(fighter->skin_name);
        // A skeleton may have no skin under the opponent's name; its default skin is then the
        // figure expected.
        if (skin == nullptr) skin = data->DefaultSkin();
        ASSERT_NE(skin, nullptr);
        ExpectFigureOf(fighter->image, *skin, engine::FigureFrame::Bust, false);
    }
    EXPECT_GT(opponents, 30);
}

TEST_F(FighterLooks, EverySoulStoneTierReadsAsItsRank) {
    const char* letters[] = {"C", "B", "A", "AA", "S", "SS", "O"};
    std::set<std::string> colours;
    for (int tier = 0; tier < 7; ++tier) {
        const engine::Look* look = looks.Find("icon_stone_" + std::to_string(tier));
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->label, letters[tier]);
        // Colour alone must be unique here, a stricter rule than the colour and label pair used
        // for heroes and opponents.
        EXPECT_TRUE(colours.insert(Hex(look->color)).second) << "tier " << tier;
    }
}
