/*
 * Tests the reward claim effect, in which a balance is credited while pieces fly across the canvas
 * to a target. One plain test fixes how a value is split into pieces; the fixture tests send
 * claims through the dialog manager, step the world frame by frame and compare balances, callback
 * counts and the number of live pieces. Balance tests read the starting amount first and compare
 * against it after the flight, so lost or doubled credit shows. The last two tests follow a piece
 * past its landing, to the end of its burst.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Ref.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ParticleGraphic.h"
#include "engine/resources/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LifeSystemTask.h"
#include "game/ui/FlyToClaim.h"
#include "game/ui/Fx_ClampItem.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;

namespace {

// An amount with the pieces it must break into, in launch order; two tests share the shape. An
// empty list means that nothing flies.
struct SplitCase {
    int value;
    std::vector<int> pieces;
};

class FlyTo : public screens_test::Screens {
protected:
    // Counts pieces by component, so one that has landed but is still bursting counts as well. The
    // cast lets the result be compared with plain int expectations.
    [[nodiscard]] int Flying() { return static_cast<int>(world.FindObjectsOfType<Fx_ClampItem>().size()); }
};

}  // namespace

// Ten pieces is the largest split here, and the last piece takes the remainder: 25 gives nine
// pieces of 2, which is 18, and a last one of 7. Below ten, each piece is worth 1, so 3 makes
// three pieces. Zero and negative values make none.
TEST(FlyToSplit, PiecesAddUpToTheValue) {
    const std::vector<SplitCase> cases = {
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        {10, std::vector<int>(10, 1)},
        {3, {1, 1, 1}},
        {1, {1}},
        {0, {}},
        {-5, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlyToClaim::Split(c.value), c.pieces) << c.value;
    }
}

// The claim is credited whole, and saved, before a piece moves: a game that
// ends while they fly has the reward. The pieces only land and report.
TEST_F(FlyTo, AClaimIsCreditedWholeAndSavedBeforeThePiecesFly) {
    const std::vector<SplitCase> cases = {
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}}, {11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}}, {10, std::vector<int>(10, 1)},
        {3, {1, 1, 1}}, {0, {}}, {-5, {}},
    };
    DataManager& data = DataManager::I();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Read again for each case, because the balance keeps growing as the loop claims one
        // amount after another.
        const int before = data.marev();
        // The expected credit comes from the pieces and not from the value, so -5 has to add 0 and
        // not take 5 away.
        const int total = std::accumulate(c.pieces.begin(), c.pieces.end(), 0);
        int changes = 0;
        int ones = 0;
        int alls = 0;
        // Declared after the counter it captures, so it is destroyed first at the end of each pass
        // and the callback cannot outlive the counter.
        auto subscription = data.OnItemChange.SubscribeScoped([&] { ++changes; });
        dialogs().OnClaimCoin(c.value, "test", {0, 0, 0}, dialogs().vtTargetCoin, [&ones] { ++ones; },
                              [&alls, &ones, &c] {
                                  ++alls;
                                  EXPECT_EQ(ones, static_cast<int>(c.pieces.size()));  // after the last piece
                              });
        // No frame has been stepped since the claim, so the checks from here to the next step see
        // what the call itself did.
        EXPECT_EQ(Flying(), static_cast<int>(c.pieces.size()));
        EXPECT_EQ(data.marev(), before + total);
        EXPECT_EQ(changes, total > 0 ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);  // committed, not waiting for the frame's end
        world.StepFrames(150);
        EXPECT_EQ(Flying(), 0);
        EXPECT_EQ(data.marev(), before + total);
        EXPECT_EQ(changes, total > 0 ? 1 : 0);
        EXPECT_EQ(ones, static_cast<int>(c.pieces.size()));
        // A value of 0 or less runs the completion at once, as a finished claim would.
        EXPECT_EQ(alls, 1);
    }
}

// Flying without claiming is for coins that were credited elsewhere: 25 still makes ten pieces and
// reports completion once, but the balance must stay put.
TEST_F(FlyTo, AlreadyCreditedCoinsOnlyFly) {
    DataManager& data = DataManager::I();
    const int before = data.marev();
    int alls = 0;
    dialogs().FlyCoin(25, {0, 0, 0}, dialogs().vtTargetCoin, nullptr, [&alls] { ++alls; });
    EXPECT_EQ(Flying(), 10);
    world.StepFrames(150);
    EXPECT_EQ(alls, 1);
    EXPECT_EQ(data.marev(), before);
}

// The three claims overlap in flight and use different amounts (3, 12 and 5), so a credit sent to
// the wrong balance would show up in the sums.
TEST_F(FlyTo, GemsTicketsAndEnergyCreditTheirOwnBalances) {
    DataManager& data = DataManager::I();
    const int gems = data.diamond();
    const int tickets = data.ticket_spin();
    const int life = game::LifeSystemTask::LifeCurrent();
    dialogs().OnClaimDiamond(3, "test", {0, 0, 0}, dialogs().vtTargetDiamond);
    dialogs().OnClaimTicketSpin(12, "test", {0, 0, 0}, dialogs().vtTargetTicketSpin);
    dialogs().OnClaimDogtag(5, {0, 0, 0}, dialogs().vtTargetDogtag);
    world.StepFrames(150);
    EXPECT_EQ(data.diamond(), gems + 3);
    EXPECT_EQ(data.ticket_spin(), tickets + 12);
    EXPECT_EQ(game::LifeSystemTask::LifeCurrent(), life + 5);
    // Energy is also compared with its stored preference, since the running count alone would not
    // prove that it was written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::LifeSystemTask::kCountKey), life + 5);
}

TEST_F(FlyTo, PiecesDestroyedOnTheirWayLeaveTheCreditAsItWas) {
    DataManager& data = DataManager::I();
    const int before = data.marev();
    int ones = 0;
    int alls = 0;
    dialogs().OnClaimCoin(25, "test", {0, 0, 0}, {300, 300, 0}, [&ones] { ++ones; }, [&alls] { ++alls; });
    world.StepFrames(64);  // the first pieces have landed, the later ones are still flying
    // Both bounds matter: at least one piece must have landed and at least one must still be on
    // its way, or destroying the rest would prove nothing. Changing the flight time or the stagger
    // may mean choosing another frame count.
    EXPECT_GT(ones, 0);
    EXPECT_LT(ones, 10);
    EXPECT_EQ(data.marev(), before + 25);
    for (Fx_ClampItem* piece : world.FindObjectsOfType<Fx_ClampItem>()) world.Destroy(piece->gameObject());
    world.Step();
    EXPECT_EQ(data.marev(), before + 25);
    EXPECT_EQ(alls, 0);  // the claim did not finish on screen
    world.StepFrames(120);
    EXPECT_EQ(data.marev(), before + 25);  // and nothing is credited twice
}

// The quit comes two frames into the flight. The full 40 must be there at once, and the frames
// stepped afterwards must not add it again.
TEST_F(FlyTo, QuittingWhilePiecesFlyKeepsTheWholeCreditOnce) {
    DataManager& data = DataManager::I();
    const int before = data.marev();
    dialogs().OnClaimCoin(40, "test", {0, 0, 0}, {300, 300, 0});
    world.StepFrames(2);
    world.SendApplicationQuit();
    EXPECT_EQ(data.marev(), before + 40);
    world.StepFrames(120);
    EXPECT_EQ(data.marev(), before + 40);
}

// There is no check after the pieces are seen in flight: the test passes if the fixture's teardown
// runs through with coin and energy pieces still alive.
TEST_F(FlyTo, TearingTheWorldDownWhilePiecesFlyIsSafe) {
    dialogs().OnClaimCoin(30, "test", {0, 0, 0}, {300, 300, 0});
    dialogs().OnClaimDogtag(4, {0, 0, 0}, {300, 300, 0});
    world.StepFrames(2);
    EXPECT_GT(Flying(), 0);
    // The fixture's World goes away with the pieces still in the air.
}

TEST_F(FlyTo, APieceWithABurstLivesUntilTheBurstHasStopped) {
    struct Case {
        float lifetime;
        int stillThereAfterFrames;  // frames after landing when the piece must still exist
        int goneAfterFrames;         // ... and when it must be gone
    };
    // At 60 frames a second the first burst lasts up to 0.05 + 1.5 s, about 93 frames, which lies
    // between 60 and 110. The second lasts about 9 frames, well under 20, so its zero skips the
    // check that the piece is still there.
    const std::vector<Case> cases = {{1.5f, 60, 110}, {0.1f, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        auto& object = world.CreateObject("Piece", &dialogs().gameObject());
        auto& piece = object.AddComponent<Fx_ClampItem>();
        auto& burstObject = world.CreateObject("Burst", &object);
        auto& burst = burstObject.AddComponent<engine::ParticleEmitter>();
        // With no steady rate, these five particles are the only ones, so the burst's end depends
        // on its duration and lifetime alone.
        burst.burstCount = 5;
        burst.ratePerSecond = 0;
        burst.duration = 0.05f;
        burst.lifetime = c.lifetime;
        // Switched off before the piece gets it, so finding it active after the landing shows that
        // the piece turned it on.
        burstObject.SetActive(false);
        piece.particleDone = &burstObject;
        // Watches the piece without keeping it alive: it tests false once the piece is destroyed,
        // where the plain reference would dangle.
        engine::Ref<Fx_ClampItem> alive(&piece);
        bool landed = false;
        piece.OnRun({0, 0, 0}, {10, 10, 0}, 0.2f, 0, [&landed] { landed = true; }, 1);
        // The limit of 60 steps turns a piece that never lands into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 60 && !landed; ++i) world.Step();
        ASSERT_TRUE(landed);
        EXPECT_TRUE(burstObject.activeSelf());
        if (c.stillThereAfterFrames > 0) {
            world.StepFrames(c.stillThereAfterFrames);
            EXPECT_TRUE(alive) << "gone while its burst still plays";
        }
        // Steps only the remainder, so the total since landing is the case's limit: 110 - 60 = 50
        // more frames for the long burst.
        world.StepFrames(c.goneAfterFrames - c.stillThereAfterFrames);
        EXPECT_FALSE(alive);
    }
}

// Every kind of flying piece bursts where it lands, in the canvas, and lives
// exactly as long as its burst: the template names its burst for the piece.
TEST_F(FlyTo, EveryPieceBurstsWhereItLandsAndGoesWhenTheBurstHasEnded) {
    // The claim is wrapped in a function because the calls differ: energy takes no source text,
    // and each kind has its own target.
    struct Case {
        const char* name;
        std::string path;
        std::function<void(DialogManager&, std::function<void()>)> claim;
    };
    const std::vector<Case> cases = {
        {"coin", dialogs().fxClaimCoin,
         [](DialogManager& d, std::function<void()> one) { d.OnClaimCoin(3, "test", {0, 0, 0}, d.vtTargetCoin, one, nullptr); }},
        {"gem", dialogs().fxClaimDiamond,
         [](DialogManager& d, std::function<void()> one) {
             d.OnClaimDiamond(3, "test", {0, 0, 0}, d.vtTargetDiamond, one, nullptr);
         }},
        {"ticket", dialogs().fxClaimTicketSpin,
         [](DialogManager& d, std::function<void()> one) {
             d.OnClaimTicketSpin(3, "test", {0, 0, 0}, d.vtTargetTicketSpin, one, nullptr);
         }},
        {"energy", dialogs().fxClaimDogtag,
         [](DialogManager& d, std::function<void()> one) { d.OnClaimDogtag(3, {0, 0, 0}, d.vtTargetDogtag, one, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(c.path);
        ASSERT_TRUE(tmpl);
        // This copy is made only to inspect the template's wiring. It is destroyed and a frame
        // stepped before the claim, so that it is not counted among the flying pieces.
        engine::GameObject& made = world.Instantiate(*tmpl);
        const Fx_ClampItem* piece = made.GetComponent<Fx_ClampItem>();
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->particleDone, nullptr) << "no burst named";
        EXPECT_FALSE(piece->particleDone->activeSelf()) << "the burst waits for the landing";
        EXPECT_NE(piece->particleDone->GetComponent<engine::ParticleEmitter>(), nullptr);
        EXPECT_NE(piece->particleDone->GetComponent<engine::ParticleGraphic>(), nullptr) << "drawn by the canvas";
        world.Destroy(made);
        world.Step();

        int landed = 0;
        c.claim(dialogs(), [&landed] { ++landed; });
        ASSERT_EQ(Flying(), 3);
        int frames = 0;
        while (landed == 0 && frames++ < 120) world.Step();
        // Exactly one, so the pieces must land on different frames; two landing in the same step
        // would fail here.
        ASSERT_EQ(landed, 1);
        world.Step();  // the burst comes with the next advance
        // The first to land is still there, bursting.
        int bursting = 0;
        for (Fx_ClampItem* fx : world.FindObjectsOfType<Fx_ClampItem>()) {
            // Pieces still in flight have an inactive burst and give null here, so they are not
            // counted as bursting.
            const auto* emitter = fx->particleDone != nullptr && fx->particleDone->activeSelf()
                                      ? fx->particleDone->GetComponent<engine::ParticleEmitter>()
                                      : nullptr;
            if (emitter != nullptr && emitter->ParticleCount() > 0) ++bursting;
        }
        EXPECT_GE(bursting, 1);
        EXPECT_EQ(Flying(), 3);
        world.StepFrames(150);
        EXPECT_EQ(landed, 3);
        EXPECT_EQ(Flying(), 0) << "a piece outlived its burst";
    }
}
