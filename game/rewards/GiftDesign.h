#pragma once
// The gifts' design data (the online and video rows, the free video cells)
// and the rules that more than one screen reads: what an online gift is worth
// in the chapter reached, whether a free cell is open, and the two badges of
// the gifts button (the main menu's and the gifts dialog's tabs).
#include <array>
#include <string>

#include "game/core/GameTypes.h"

namespace game::gifts {

// ---- online gifts ----
// One gift each four minutes of play since the previous one.
inline constexpr int kOnlineGiftSeconds = 240;

struct OnlineCell {
    CurrencyType currencyType;
    int baseValue;
};
// No cell of the common-key kind: a plain collect of one would pay nothing.
inline constexpr std::array<OnlineCell, 10> kOnlineRow{{
    {CurrencyType::MAREVE, 500}, {CurrencyType::GEM, 5},      {CurrencyType::KEY_EPIC, 1}, {CurrencyType::MAREVE, 800},
    {CurrencyType::STONE, 1},    {CurrencyType::GEM, 10},     {CurrencyType::MAREVE, 1000}, {CurrencyType::KEY_EPIC, 1},
    {CurrencyType::STONE, 2},    {CurrencyType::GEM, 20},
}};
// Video cell j follows online cell j; at most five ("onlinereward.itemonline" 0 to 4).
inline constexpr std::array<OnlineCell, 5> kVideoRow{{
    {CurrencyType::MAREVE, 500},
    {CurrencyType::GEM, 10},
    {CurrencyType::KEY_COMMON, 1},
    {CurrencyType::MAREVE, 1000},
    {CurrencyType::STONE, 2},
}};
inline constexpr const char* kVideoCollectedKey = "onlinereward.itemonline";

// Coins grow by 500 and gems by 20 a chapter reached; other kinds stay.
[[nodiscard]] int OnlineValue(CurrencyType kind, int baseValue, int mapCurrent);

// ---- free video gifts ----
struct FreeCell {
    CurrencyType currencyItem;
    int Value;
    int max_value_daily;  // videos a day
    int cost;             // videos that pay the reward
    bool isSaveValue;     // the cell closes for good once `cost` is reached (until its reset)
};
inline constexpr std::array<FreeCell, 4> kFreeCells{{
    {CurrencyType::MAREVE, 1000, 5, 1, false},
    {CurrencyType::GEM, 10, 3, 1, false},
    {CurrencyType::KEY_EPIC, 1, 5, 5, true},
    {CurrencyType::STONE, 5, 5, 20, true},
}};
[[nodiscard]] std::string FreeGiftKey(int cell);       // "freegift_<cell>": videos towards the reward
[[nodiscard]] std::string FreeGiftDailyKey(int cell);  // "daily_freegift_<cell>": today's videos

// The cell takes another video today.
[[nodiscard]] bool FreeCellOpen(int cell);

// ---- badges ----
// An online gift waits to be collected.
[[nodiscard]] bool OnlineGiftReady();
// Some free cell can still be claimed today.
[[nodiscard]] bool FreeGiftReady();

// The name of a kind as the advert locations carry it ("GEM").
[[nodiscard]] const char* CurrencyName(CurrencyType kind);

// Hands `amount` of `kind` to the player through the reward-grant dialog
// (stones of a random common tier). Call it inside the DeferSave that holds
// what the collect records. False for a kind that has no grant: nothing paid.
bool GrantGift(CurrencyType kind, int amount, bool isX2, const std::string& location);

}  // namespace game::gifts
