// The after-fight free spin from its layout file: the slots rerolled at each
// showing, the spin drawn, counted and credited in one save when the video
// pays, the wheel only presenting it and the reveal showing it as paid; back
// and close do nothing while the wheel turns; the day's five hold in the
// handler too; and a kill during the turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/EndOfFight.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/PopupFreeSpin.h"
#include "game/rewards/WheelTurn.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/PopupShowCardHeroParams.h"
#include "tests/game/rewards/AfterFightFixture.h"

using namespace game;
using engine::AdOutcome;

namespace {

// Takes the spin offer from its video button to its closing, with the test choosing how each video
// ends, and compares the day's counter, the fragment total, the wheel's angle and the reveal. Open
// seeds the counter and stores the popup pointer, so it must run before Drawn or OffCentre, which
// both read through it. A completed video draws and credits at once; the simulated seconds after
// it bring the wheel to rest and then the reveal. The helpers sit in a template so that the plain
// tests and the ones that simulate a kill share them.
constexpr const char* kVideo = "Host/PopupFreeSpin/Content/Side/BtnVideo";
constexpr const char* kClose = "Host/PopupFreeSpin/Content/Side/BtnClose";

// A counter that was never written reads as zero spins.
int SpinsToday() { return engine::PlayerPrefs::GetInt(EndOfFight::kFreeSpinKey, 0); }

template <class Base>
class Wheel : public Base {
protected:
    PopupFreeSpin* wheel = nullptr;
    // The counter is written before the offer is shown, because the showing puts it on screen, as
    // in "3/5" for a seed of 3.
    PopupFreeSpin& Open(int spinsToday) {
        engine::PlayerPrefs::SetInt(EndOfFight::kFreeSpinKey, spinsToday);
        // Base is a template parameter, so the compiler looks up OpenOffer in it only through
        // this->, and needs the word template to read GetComponent's angle brackets as a type
        // argument.
        wheel = this->OpenOffer("ui/Battle/PopupFreeSpin", 6).template GetComponent<PopupFreeSpin>();
        return *wheel;
    }
    // Returns a reference into the popup's own slots, which the next showing deals anew, and means
    // something only after a spin has been drawn.
    const RewardConfig& Drawn() { return wheel->configHero[static_cast<std::size_t>(wheel->drawnSlot())]; }
    // Within 10 degrees of the drawn slot's centre, whatever the whole turns.
    float OffCentre() {
        const float angle = wheel->RotateObject->transform().localRotationZ;
        // fmod drops the whole turns but keeps the sign, so the remainder can lie near a full turn
        // on either side. An angle 1795 degrees past the centre leaves 355, which folds to -5, and
        // -355 folds to 5.
        const float off = std::fmod(angle - WheelTurn::kSlotDegrees * static_cast<float>(wheel->drawnSlot()), 360.0f);
        return off > 180 ? off - 360 : (off < -180 ? off + 360 : off);
    }
};

using FreeSpin = Wheel<afterfight_test::Offers>;
using FreeSpinOnDisk = Wheel<afterfight_test::OffersOnDisk>;

}  // namespace

TEST_F(FreeSpin, EachShowingRerollsTheSlotsAndShowsTheDaysCount) {
    PopupFreeSpin& spin = Open(3);
    for (std::size_t i = 0; i < spin.configHero.size(); ++i) {
        SCOPED_TRACE(i);
        const RewardConfig& slot = spin.configHero[i];
        EXPECT_EQ(slot.currencyType, CurrencyType::FRAGMENT);
        EXPECT_GE(slot.amount, 2);
        EXPECT_LE(slot.amount, 4);
        EXPECT_GE(slot.idHero, 0);
        EXPECT_LT(slot.idHero, kHeroCount);
        EXPECT_EQ(slot.chance, 10);
        ASSERT_NE(spin.cardItem[i], nullptr);
        EXPECT_EQ(spin.cardItem[i]->txtValue->text, "x" + std::to_string(slot.amount));
    }
    EXPECT_EQ(spin.txtRemainingValue->text, "3/5");
    EXPECT_EQ(spin.txtFree->text, "Free");
    EXPECT_EQ(spin.txtCancel->text, "Cancel");
    EXPECT_EQ(spin.txtRemaining->text, "Remaining");
    EXPECT_EQ(DialogFocus::FocusRoot(), &spin.gameObject()) << "the keys reach its buttons";
    // The next showing deals again.
    const auto first = spin.configHero;
    // Hiding and showing the same object counts as a new showing, without loading the offer again.
    spin.gameObject().SetActive(false);
    spin.gameObject().SetActive(true);
    // One slot that differs in hero or amount is enough; single slots may repeat by chance.
    bool same = true;
    for (std::size_t i = 0; i < first.size(); ++i)
        same = same && first[i].idHero == spin.configHero[i].idHero && first[i].amount == spin.configHero[i].amount;
    EXPECT_FALSE(same);
}

TEST_F(FreeSpin, TheVideoPaysTheSpinAtOnceAndTheWheelAndRevealOnlyShowIt) {
    PopupFreeSpin& spin = Open(1);
    const int before = AllFragments();
    ASSERT_TRUE(Click(kVideo));
    EndVideo(AdOutcome::Completed);
    ASSERT_TRUE(spin.spun());
    // Copied, not referenced, so that the later checks compare against the prize as it was drawn.
    const RewardConfig prize = Drawn();
    // Counted and credited, and on disk with the frame's end, before the wheel has moved far.
    EXPECT_EQ(SpinsToday(), 2);
    EXPECT_EQ(AllFragments(), before + prize.amount);
    // No dirty entries means that nothing is still waiting to be written, so the count and the
    // fragments are already stored.
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    EXPECT_EQ(spin.txtRemainingValue->text, "2/5");
    EXPECT_TRUE(spin.isSpinning);
    EXPECT_FALSE(spin.btnVideo->interactable()) << "one spin per showing";
    // Neither the close button nor the back key stops a turning wheel.
    EXPECT_TRUE(Click(kClose));
    PressBack();
    EXPECT_FALSE(spin.closing());
    // Calling the handler directly goes around the disabled button and shows that OnVideo itself
    // refuses a second spin.
    spin.OnVideo();
    world.Step();
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "no second video";

    Seconds(WheelTurn::kDurationSeconds);
    // The wheel need not stop at the exact centre of the slot, so ten degrees either way are
    // accepted.
    EXPECT_LE(std::abs(OffCentre()), 10.0f) << "the wheel rests on the slot it paid";
    EXPECT_EQ(Reveal(), nullptr) << "half a second before the reveal";
    Seconds(PopupFreeSpin::kPaySeconds + 0.1f);
    PopupShowCardHero* reveal = Reveal();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->params()->ID, prize.idHero);
    EXPECT_EQ(reveal->params()->value, prize.amount);
    EXPECT_TRUE(reveal->params()->credited) << "shown as already paid";
    EXPECT_FALSE(spin.isSpinning);
    CloseReveal();
    EXPECT_EQ(AllFragments(), before + prize.amount) << "the reveal credited nothing more";
    EXPECT_TRUE(spin.closing()) << "closing the reveal closes the offer";
    // The extra tenth of a second carries the clock past the end of the closing animation.
    Seconds(PopupFreeSpin::kCloseSeconds + 0.1f);
    EXPECT_FALSE(spin.gameObject().activeSelf());
    EXPECT_EQ(SpinsToday(), 2);
}

TEST_F(FreeSpin, AVideoThatPaysNothingLeavesTheWheelAndMayBeTriedAgain) {
    PopupFreeSpin& spin = Open(0);
    const int before = AllFragments();
    ASSERT_TRUE(Click(kVideo));
    EndVideo(AdOutcome::Skipped);
    EXPECT_FALSE(spin.spun());
    EXPECT_FALSE(spin.isSpinning);
    EXPECT_EQ(SpinsToday(), 0);
    EXPECT_EQ(AllFragments(), before);
    EXPECT_TRUE(spin.btnVideo->interactable());
    ASSERT_TRUE(Click(kVideo));
    EndVideo(AdOutcome::Completed);
    EXPECT_TRUE(spin.spun());
    // The count is 1 after two videos: the skipped one took nothing from the day's five.
    EXPECT_EQ(SpinsToday(), 1);
}

TEST_F(FreeSpin, TheVideoButtonRefusesOnceTheDaysFiveAreTakenAndTheCloseButtonCloses) {
    // The counter starts at the daily limit, so the refusal has to come from the count and not
    // from an earlier spin in this showing.
    PopupFreeSpin& spin = Open(5);
    ASSERT_TRUE(Click(kVideo));
    world.Step();
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "no video asked for";
    EXPECT_FALSE(spin.spun());
    EXPECT_EQ(SpinsToday(), 5);
    ASSERT_TRUE(Click(kClose));
    EXPECT_TRUE(spin.closing());
    Seconds(PopupFreeSpin::kCloseSeconds - 0.1f);
    EXPECT_TRUE(spin.gameObject().activeSelf()) << "it shrinks away for half a second";
    Seconds(0.2f);
    EXPECT_FALSE(spin.gameObject().activeSelf());
}

TEST_F(FreeSpinOnDisk, AKillDuringTheTurnRelaunchesWithTheSpinPaidOnce) {
    PopupFreeSpin& spin = Open(2);
    const int before = AllFragments();
    ASSERT_TRUE(Click(kVideo));
    EndVideo(AdOutcome::Completed);
    ASSERT_TRUE(spin.spun());
    const int amount = Drawn().amount;
    // Packs both values into one number so that a single comparison covers them: 7 fragments and 3
    // spins give 703. The spin count stays far below 100, so the two parts cannot run into each
    // other.
    auto stored = [this] { return AllFragments() * 100 + SpinsToday(); };
    // The final 3 is the seeded two spins plus the one just taken.
    const int paid = (before + amount) * 100 + 3;
    EXPECT_EQ(AfterKill(stored), paid) << "killed as the wheel starts";
    Seconds(3.0f);
    EXPECT_EQ(AfterKill(stored), paid) << "killed mid-turn";
    // Together with the three seconds above this makes 6.2 s, enough for the turn and the pause
    // before the reveal.
    Seconds(3.2f);
    ASSERT_NE(Reveal(), nullptr);
    EXPECT_EQ(AfterKill(stored), paid) << "killed during the reveal";
    CloseReveal();
    EXPECT_EQ(AfterKill(stored), paid);
}
