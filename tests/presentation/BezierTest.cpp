// Arc flights and their track: the lifted midpoint, the end at the flight time whatever the boost, closed
// tracks, record reuse.
#include <array>

#include <gtest/gtest.h>

#include "MotionFixture.h"
#include "platform/engine/GameObject.h"
#include "presentation/Bezier.h"

namespace {

using BezierTest = MotionFixture;

// The flight covers 4 units along x in 1 s with a lift of 2, so half its time puts it at x 2, y 2.
// The boost factor is 2, and a flight that heeded it would have landed by then; both passes must
// give the same result.
TEST_F(BezierTest, AFlightPassesTheLiftedMidpointAndLandsOnTimeWhateverTheBoost) {
    for (bool boost : {false, true}) {
        SCOPED_TRACE(boost);
        SpeedBoost(boost);
        GameObject* bill = GameObject::Create("Money(Clone)");
        int arrivals = 0;
        BezierMgr::Instance().AddFollow(bill->GetTransform(), {4, 0, 0}, 2.0f, 1.0f, [&] { ++arrivals; });
        // Steps of 0.125 add up exactly in binary: four make 0.5 s, seven make 0.875 s and the
        // eighth reaches 1 s with no rounding.
        for (int i = 0; i < 4; ++i)
            BezierMgr::Instance().Step(0.125f);
        EXPECT_TRUE(Approximately(bill->GetTransform()->Position(), {2, 2, 0}));
        for (int i = 0; i < 3; ++i)
            BezierMgr::Instance().Step(0.125f);
        EXPECT_EQ(arrivals, 0);
        BezierMgr::Instance().Step(0.125f);
        EXPECT_EQ(arrivals, 1);
        // The track's second-to-last sample, just short of the target.
        EXPECT_NEAR(bill->GetTransform()->Position().x, 4.0f, 0.2f);
        BezierMgr::Instance().Step(0.125f);
        EXPECT_EQ(arrivals, 1) << "a flight ends once";
    }
}

TEST_F(BezierTest, FinishedRecordsAreReusedAndFlightsOfNoTimeNeverStart) {
    BezierMgr& mgr = BezierMgr::Instance();
    GameObject* bomb = GameObject::Create("Bomb(Clone)");
    bool landed = false;
    mgr.AddFollow(bomb->GetTransform(), {1, 0, 0}, 0.5f, 0.5f, [&] {
        landed = true;
        // An arrival that starts the next flight: it waits for the next frame.
        mgr.AddFollow(bomb->GetTransform(), {0, 0, 0}, 0.5f, 0.5f, nullptr);
    });
    // Kept to compare addresses later: a finished record goes to the idle list and is handed out
    // again, not replaced.
    BezierProxy* first = mgr.ListUse.front();
    mgr.Step(0.6f);
    ASSERT_TRUE(landed);
    // The callback asked for its flight before the landing record was idle, so a second record was
    // made: one now runs, one is idle.
    ASSERT_EQ(mgr.ListUse.size(), 1u);
    EXPECT_EQ(mgr.ListUse.front()->curTime, 0.0f);
    EXPECT_EQ(mgr.ListUnUse.size(), 1u);
    mgr.Step(0.6f);
    EXPECT_EQ(mgr.ListUnUse.size(), 2u);
    mgr.AddFollow(bomb->GetTransform(), {2, 0, 0}, 0.5f, 1.0f, nullptr);
    EXPECT_EQ(mgr.ListUse.front(), first) << "the first idle record is taken";

    const Vector3 at = bomb->GetTransform()->Position();
    bool ran = false;
    mgr.AddFollow(bomb->GetTransform(), {9, 9, 9}, 1.0f, 0.0f, [&] { ran = true; });
    // Clear also drops the one-second flight to x 2 that is still running; otherwise the two steps
    // below would move the bomb.
    mgr.Clear();
    mgr.AddFollow(bomb->GetTransform(), {9, 9, 9}, 1.0f, 0.0f, [&] { ran = true; });
    mgr.Step(0.5f);
    mgr.Step(0.5f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(bomb->GetTransform()->Position(), at);
    EXPECT_TRUE(mgr.ListUse.empty()) << "it does not sit in the running list for ever";
}

TEST_F(BezierTest, ALongHitchLandsOnTheTrackNotBeyondIt) {
    GameObject* bill = GameObject::Create("Money(Clone)");
    BezierMgr::Instance().AddFollow(bill->GetTransform(), {4, 0, 0}, 2.0f, 1.0f, nullptr);
    // Three times the flight time in a single frame. The tolerances allow for a landing one sample
    // before the end of the track.
    BezierMgr::Instance().Step(3.0f);
    EXPECT_NEAR(bill->GetTransform()->Position().x, 4.0f, 0.2f);
    EXPECT_NEAR(bill->GetTransform()->Position().y, 0.0f, 0.3f);
}

TEST(BezierTrackTest, OpenTracksMirrorTheirEndsAndClosedTracksWrap) {
    const std::array<Vector3, 3> open{Vector3{0, 0, 0}, Vector3{2, 2, 0}, Vector3{4, 0, 0}};
    const auto c = Bezier::PathControlPointGenerator(open);
    ASSERT_EQ(c.size(), 5u);
    // Mirroring gives 2 * (0, 0) - (2, 2) = (-2, -2) in front and 2 * (4, 0) - (2, 2) = (6, -2)
    // behind.
    EXPECT_EQ(c[0], (Vector3{-2, -2, 0}));
    EXPECT_EQ(c[4], (Vector3{6, -2, 0}));

    // Equal first and last points make the path closed. The outer control points are then the
    // neighbours across the seam, here both (2, 2, 0), where mirroring would give (-2, -2, 0).
    const std::array<Vector3, 3> closed{Vector3{0, 0, 0}, Vector3{2, 2, 0}, Vector3{0, 0, 0}};
    const auto w = Bezier::PathControlPointGenerator(closed);
    EXPECT_EQ(w[0], (Vector3{2, 2, 0})) << "position n - 1";
    EXPECT_EQ(w[4], (Vector3{2, 2, 0})) << "position 2";

    const auto track = Bezier::GetTrackPoint(open);
    // Both ends are included, so 31 samples are 30 equal steps and sample 15 is the half-way one.
    ASSERT_EQ(track.size(), 31u);
    EXPECT_EQ(track[0], open[0]);
    EXPECT_EQ(track[30], open[2]);
    EXPECT_TRUE(Approximately(track[15], {2, 2, 0}));
    // Interp runs through the inner points: at its ends it gives the second and second-to-last.
    EXPECT_TRUE(Approximately(Bezier::Interp(c, 0.0f), open[0]));
    EXPECT_TRUE(Approximately(Bezier::Interp(c, 1.0f), open[2]));
}

} // namespace
