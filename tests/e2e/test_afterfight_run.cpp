// The after-fight offers on the real executable: the developer option makes
// the next lost story fight offer one and the player declines the revive.
// The lucky cards: the coin or gem card taken free and claimed, a second card
// opened for a video, the offer closed; the dump has each card and the
// balances that paid them. The free spin: one spin for a video, the reveal of
// its prize closed, the offer gone; the dump has the day's count and the
// drawn slot's fragments. Both end on the lose popup.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

constexpr const char* kOffer = "BattleHUD/PopupLuckyCard";
constexpr const char* kAds = R"({"delay": 0.5, "showSeconds": 1, "outcome": "completed"})";

// From the boot to an offer on screen after a lost fight: the developer
// option `force` names it, `shown` is an object of it.
nlohmann::json ToTheOffer(const char* force = "OfferLuckyCards", const std::string& shown = std::string(kOffer) + "/Content/Cards/Card0") {
    using namespace testsupport::steps;
    nlohmann::json s = nlohmann::json::array();
    Append(s, WaitFor("BootCanvas/BtnPlay", 10));
    Append(s, Wait(330));
    Append(s, DebugAction("QuickFight"));
    Append(s, WaitForScene("Battle", 120));
    Append(s, Wait(340));
    Append(s, DebugAction(force));
    Append(s, DebugAction("LoseGame"));
    Append(s, WaitFor("ViewManager/PopupRevive/Content/BtnNoThank", 400));
    Append(s, Click("ViewManager/PopupRevive/Content/BtnNoThank"));
    Append(s, WaitFor(shown, 600));
    Append(s, Wait(10));
    return s;
}

std::string Card(int i, const char* part) {
    return std::string(kOffer) + "/Content/Cards/Card" + std::to_string(i) + "/" + part;
}

testsupport::RunOptions Options(const char* name, const nlohmann::json& steps) {
    testsupport::RunOptions options;
    options.name = name;
    options.script = testsupport::Script(steps);
    options.flags = "--seed 7 --screen 1920x1080";
    return options;
}

int Balance(const nlohmann::json& dump, const std::string& currency) {
    return dump["game"]["balances"][currency == "gem" ? "gem" : "coin"].get<int>();
}

}  // namespace

TEST(AfterFightRun, TheForcedLuckyCardsPayTheFreeCardAndTheVideoCardThenTheLosePopupComes) {
    testsupport::AppRun app{"e2e-afterfight"};
    // The deal comes from the seeded streams: a first run shows it.
    app.Write("data/ads.json", kAds);
    const testsupport::AppResult first =
        app.Run(Options("deal", ToTheOffer()));
    ASSERT_TRUE(first.ok()) << first.Why();
    const nlohmann::json& shown = first.dump["afterfight"]["luckyCards"];
    ASSERT_TRUE(shown.is_object()) << first.dump["afterfight"].dump(1);
    EXPECT_TRUE(shown["shown"].get<bool>());
    EXPECT_EQ(first.dump["battle"]["endOffer"], "luckyCards");
    EXPECT_EQ(first.dump["battle"]["handOver"], "") << "the lose popup waits for the offer";
    ASSERT_EQ(shown["cards"].size(), 3u);
    int money[2] = {-1, -1};  // the coin or gem cards, by index
    int m = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown["cards"][i]["state"], "FREE");
        if (shown["cards"][i]["currency"] != "fragment") money[m++] = i;
    }
    ASSERT_EQ(m, 2);

    // The same seed on fresh data deals the same cards: take the first money
    // card free, claim it, open the other for a video, and close.
    testsupport::AppRun again{"e2e-afterfight-take"};
    again.Write("data/ads.json", kAds);
    using namespace testsupport::steps;
    nlohmann::json s = ToTheOffer();
    Append(s, Screenshot("offer.png"));
    Append(s, Click(Card(money[0], "BtnFree")));
    Append(s, WaitFor("DialogManager/BuyMarevDialog/Content/BtnClaim", 60));
    Append(s, Wait(130));
    Append(s, Click("DialogManager/BuyMarevDialog/Content/BtnClaim"));
    Append(s, Wait(20));
    Append(s, Click(Card(money[1], "BtnVideo")));
    Append(s, WaitFor("DialogManager/BuyMarevDialog/Content/BtnClaim", 400));
    Append(s, Wait(130));
    Append(s, Click("DialogManager/BuyMarevDialog/Content/BtnClaim"));
    Append(s, Wait(20));
    Append(s, Screenshot("opened.png"));
    Append(s, Click(std::string(kOffer) + "/Content/BtnClose"));
    Append(s, Wait(120));  // the unopened card stays on show for 1.5 s
    const testsupport::AppResult took =
        again.Run(Options("take", s));
    ASSERT_TRUE(took.ok()) << took.Why();
    const nlohmann::json& after = took.dump["afterfight"]["luckyCards"];
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["cards"], [&] {
        nlohmann::json expected = shown["cards"];
        for (int i = 0; i < 3; ++i) expected[i]["state"] = i == money[0] || i == money[1] ? "UNLOCKED" : "UNLOCKED_2";
        return expected;
    }()) << "the fragment card was shown, never paid";
    EXPECT_FALSE(after["shown"].get<bool>()) << "the offer put itself away";
    EXPECT_EQ(took.dump["battle"]["handOver"], "PopupLose");
    // One card is the gems, the other the coins: each balance grew by its card.
    for (int i : money) {
        const std::string kind = shown["cards"][i]["currency"];
        EXPECT_EQ(Balance(took.dump, kind), Balance(first.dump, kind) + shown["cards"][i]["value"].get<int>()) << kind;
    }
    ASSERT_EQ(took.dump["ads"]["requests"].size(), 1u) << "one video, for the second card";
    EXPECT_EQ(took.dump["ads"]["requests"][0]["placement"], "Lucky_Card");
}

TEST(AfterFightRun, TheForcedFreeSpinPaysOneSpinForAVideoThenTheLosePopupComes) {
    constexpr const char* kWheel = "BattleHUD/PopupFreeSpin";
    testsupport::AppRun app{"e2e-afterfight-spin"};
    app.Write("data/ads.json", kAds);
    using namespace testsupport::steps;
    nlohmann::json s = ToTheOffer("OfferFreeSpin", std::string(kWheel) + "/Content/Wheel");
    Append(s, Click(std::string(kWheel) + "/Content/Side/BtnVideo"));
    Append(s, CloseCardReveal(900));
    Append(s, Wait(60));
    const testsupport::AppResult run = app.Run(Options("spin", s));
    ASSERT_TRUE(run.ok()) << run.Why();
    const nlohmann::json& spin = run.dump["afterfight"]["freeSpin"];
    ASSERT_TRUE(spin.is_object()) << run.dump["afterfight"].dump(1);
    EXPECT_EQ(run.dump["battle"]["endOffer"], "freeSpin");
    EXPECT_TRUE(spin["spun"].get<bool>());
    EXPECT_FALSE(spin["shown"].get<bool>()) << "the offer put itself away after the reveal";
    EXPECT_EQ(run.dump["afterfight"]["remainingFreeSpin"], 1);
    const int slot = spin["slot"];
    ASSERT_GE(slot, 0);
    const nlohmann::json& prize = spin["slots"][slot];
    const int hero = prize["hero"];
    // A fresh player: the hero's fragments are the spin's alone.
    EXPECT_EQ(run.dump["heroes"]["heroes"][hero]["fragments"], prize["amount"]);
    ASSERT_EQ(run.dump["ads"]["requests"].size(), 1u);
    EXPECT_EQ(run.dump["ads"]["requests"][0]["placement"], "PopupFreeSpin");
    EXPECT_EQ(run.dump["battle"]["handOver"], "PopupLose");
}
