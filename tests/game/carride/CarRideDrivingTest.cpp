// Driving: the order in which road items are tested, the arrows and their limits, and the glide
// at the end of the road, during which nothing is tested.
#include <cmath>
#include <ostream>

#include "CarRideCollision.h"
#include "CarRideFixture.h"
#include "engine/scene/Layer.h"

namespace {
const eng::Vec2 kBackArrow(67, 39);
const eng::Vec2 kForwardArrow(159, 39);
const eng::Vec2 kUpArrow(875, 39);
const eng::Vec2 kDownArrow(969, 39);
// u that puts nail 1 at 9619.99, a hundred units behind bulb 2 at 9720 (u = 0): the nail's box
// reaches the car's nail box in the very frame the bulb's box reaches the car's bulb box.
constexpr uint32_t kNailOneBehindBulbTwo = 3698388224u;
}  // namespace

// Bulb 3 and nail 3 can never lie side by side on the road, so nail 3 is put there by hand.
TEST_F(CarRideTest, BulbAndNailOfOneIndexMetTogetherTakeTheBulbFirst) {
    RoadItems items;
    items.bulb(3, 0, 86);  // (13680, 216)
    startRide(1, items);
    node("imgNail_3")->setPosition(13580, 216);
    waitForRun();
    ASSERT_TRUE(waitFor([&] { return ride()->getBulbCount() > 0 || ride()->getPopupType() != 1; }, 60));
    EXPECT_EQ(ride()->getBulbCount(), 1);
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kWelcomePopup) << "the bulb decided the frame";
    EXPECT_EQ(pos("lyrBackground").x, -13250);
    frames(1);
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kFlatTyrePopup) << "the nail, still met, counts next frame";
    EXPECT_EQ(pos("lyrBackground").x, -13260);
}

struct LowerNail {
    bool nailReachable;
    int bulbCount;
    int popupType;
};

void PrintTo(const LowerNail& c, std::ostream* os) { *os << (c.nailReachable ? "nail 1 met" : "nail 1 above"); }

class CarRideLowerNailTest : public CarRideTest, public ::testing::WithParamInterface<LowerNail> {};

TEST_P(CarRideLowerNailTest, NailOneAndBulbTwoMetTogetherGiveTheFlatTyre) {
    RoadItems items;
    items.bulb(2, 0, 86);
    items.nail(1, kNailOneBehindBulbTwo, GetParam().nailReachable ? 86 : RoadItems::kHighest);
    startRide(1, items);
    eng::Vec2 bulbHome = pos("imgBulb_2");
    waitForRun();
    ASSERT_TRUE(waitFor([&] { return ride()->getBulbCount() > 0 || ride()->getPopupType() != 1; }, 60));
    EXPECT_EQ(pos("lyrBackground").x, -9290);
    EXPECT_EQ(ride()->getBulbCount(), GetParam().bulbCount);
    EXPECT_EQ(ride()->getPopupType(), GetParam().popupType);
    if (GetParam().nailReachable) {
        EXPECT_EQ(pos("imgBulb_2"), bulbHome);
    }
}

INSTANTIATE_TEST_SUITE_P(Order, CarRideLowerNailTest,
                         ::testing::Values(LowerNail{true, 0, CarRideView::kFlatTyrePopup},
                                           // Without the nail the bulb is collected in that frame.
                                           LowerNail{false, 1, CarRideView::kWelcomePopup}),
                         [](const auto& info) { return info.param.nailReachable ? "NailThere" : "NailAbove"; });

TEST_F(CarRideTest, BackArrowCannotReversePastTheRoadStart) {
    startRide(1);
    waitForRun();
    // A bulb inside the car's box: tested in any frame the road moves.
    node("imgBulb_0")->setPosition(300, 216);
    down(kBackArrow);
    frames(30);
    EXPECT_EQ(ride()->getCarSpeed(), -5);
    EXPECT_EQ(pos("lyrBackground").x, 0);
    EXPECT_EQ(ride()->getBulbCount(), 0) << "no box is tested while the road holds at its start";
    EXPECT_EQ(pos("lyrCar").x, -195) << "15 a frame, passing -180 by one step";
    up(kBackArrow);
    frames(1);
    EXPECT_EQ(ride()->getCarSpeed(), 10);
    EXPECT_EQ(pos("lyrBackground").x, -10);
    EXPECT_EQ(ride()->getBulbCount(), 1);

    ASSERT_TRUE(waitFor([&] { return pos("lyrBackground").x <= -200; }, 30));
    down(kBackArrow);
    frames(1);
    EXPECT_EQ(pos("lyrBackground").x, -195);
    frames(60);
    EXPECT_EQ(pos("lyrBackground").x, -15) << "-20 is passed by one step of 5, then the road holds";
    up(kBackArrow);
    frames(1);
    EXPECT_EQ(pos("lyrBackground").x, -25);
}

TEST_F(CarRideTest, ForwardArrowDoublesTheRoadSpeedUpTo380) {
    startRide(1);
    waitForRun();
    frames(60);
    ASSERT_EQ(pos("lyrCar").x, -185);
    down(kForwardArrow);
    frames(1);
    float road = pos("lyrBackground").x;
    float car = pos("lyrCar").x;
    frames(1);
    EXPECT_EQ(pos("lyrBackground").x, road - 20);
    EXPECT_EQ(pos("lyrCar").x, car + 10);
    frames(80);
    EXPECT_EQ(pos("lyrCar").x, 385) << "stops once past 380";
    EXPECT_NEAR(node("imgArrow_1")->getScale(), 0.85, 1e-5);
    up(kForwardArrow);
    frames(31);
    EXPECT_EQ(ride()->getCarSpeed(), 10);
    EXPECT_NEAR(node("imgArrow_1")->getScale(), 1, 1e-5);
    road = pos("lyrBackground").x;
    car = pos("lyrCar").x;
    frames(1);
    EXPECT_EQ(pos("lyrBackground").x, road - 10);
    EXPECT_EQ(pos("lyrCar").x, car - 5) << "the drift is back";
}

TEST_F(CarRideTest, UpAndDownMoveTheCarOnlyWithinTheirLimits) {
    startRide(1);
    waitForRun();
    frames(30);
    float tyre = node("imgTyre_0")->getRotation();
    down(kUpArrow);
    frames(1);
    // The wheels keep rolling at 6 degrees a frame; a new wheel speed would restart them from 0.
    EXPECT_NEAR(std::fmod(node("imgTyre_0")->getRotation() - tyre + 720, 360.0f), 6, 0.5);
    frames(30);
    EXPECT_EQ(pos("lyrCar").y, 150);
    EXPECT_EQ(ride()->getCarSpeed(), 10);
    up(kUpArrow);
    down(kDownArrow);
    frames(40);
    EXPECT_EQ(pos("lyrCar").y, -60);
    EXPECT_EQ(ride()->getCarSpeed(), 10);
    up(kDownArrow);
}

TEST_F(CarRideTest, NothingIsMetDuringTheGlide) {
    startRide(1);
    waitForRun();
    // Skip most of the road; put a nail and a bulb where the gliding car passes them.
    node("lyrBackground")->setPosition(-22000, 0);
    eng::Node* nail = node("imgNail_0");
    eng::Node* bulb = node("imgBulb_0");
    nail->setPosition(22960, 216);
    bulb->setPosition(23060, 216);
    ASSERT_TRUE(waitFor([&] { return !ride()->isTouchEnabled(); }, 30));
    EXPECT_EQ(pos("lyrBackground").x, -22560) << "the glide began at the road's end";
    eng::Node* road = node("lyrBackground");
    eng::Node* carLayer = node("lyrCar");
    eng::Node* car = node("imgCar");
    bool wouldMeetNail = false, wouldMeetBulb = false;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        eng::Vec2 c = carLayer->convertToWorldSpace(car->getPosition());
        wouldMeetNail |= CarRideCollision::carMeetsNail(c, road->convertToWorldSpace(nail->getPosition()));
        wouldMeetBulb |= CarRideCollision::carMeetsBulb(c, road->convertToWorldSpace(bulb->getPosition()));
    }
    ASSERT_TRUE(wouldMeetNail && wouldMeetBulb) << "the items lie in the car's path";
    EXPECT_EQ(ride()->getBulbCount(), 0);
    EXPECT_EQ(ride()->getPopupType(), CarRideView::kCompletePopup);
    EXPECT_EQ(playCount("OH NO IT'S A FLAT TYRE TRY AGAIN .mp3"), 0u);
}

// The tyre goes flat while the back arrow is held: the finger's lift never arrives (touch is off
// behind the popup), and the replayed run must still drive off from the road's start.
TEST_F(CarRideTest, ReplayAfterAFlatTyreWithTheBackArrowHeldDrivesOn) {
    startRide(1);
    waitForRun();
    ASSERT_TRUE(waitFor([&] { return pos("lyrBackground").x <= -200; }, 30));
    down(kBackArrow);
    // Keep a nail just under the car, in road space, until the reversing car meets it.
    ASSERT_TRUE(waitFor([&] {
        eng::Vec2 car = node("lyrCar")->convertToWorldSpace(pos("imgCar"));
        node("imgNail_0")->setPosition(node("lyrBackground")->convertToNodeSpace(car + eng::Vec2(0, -40)));
        return ride()->getPopupType() == CarRideView::kFlatTyrePopup;
    }, rideTime() + 5));
    up(kBackArrow);  // lifted while touch is off: the ride never hears of it
    node("imgNail_0")->setPosition(eng::Vec2(10000, 10000));  // out of the next run's way
    ASSERT_TRUE(waitFor([&] { return ride()->isTouchEnabled(); }, rideTime() + 5));
    tap(eng::Vec2(561, 136));  // replay
    ASSERT_TRUE(waitFor([&] { return !ride()->getIsPopupOpen() && ride()->isTouchEnabled(); }, rideTime() + 10));
    frames(90);
    EXPECT_LT(pos("lyrBackground").x, -500) << "the road scrolls again after the replay";
}

// The wheel speeds: each arrow restarts the tyres from rotation 0 with its own rotate-to, and
// letting go goes back to rolling. Rotate-to folds its turn once by 360 degrees, so the first
// second of forward turns 730 degrees, the first two of reverse -660 and of rolling 380.
struct WheelCase {
    const char* name;
    eng::Vec2 arrow;
    float heldHalfSecond;  // tyre rotation 0.5 s (30 frames) after the press
    int carSpeed;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class CarRideWheelTest : public CarRideTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CarRideWheelTest, ArrowSetsTheWheelSpeedAndLettingGoRollsAgain) {
    const WheelCase& c = GetParam();
    startRide(1);
    waitForRun();
    frames(45);
    down(c.arrow);
    EXPECT_EQ(ride()->getCarSpeed(), c.carSpeed);
    EXPECT_EQ(node("imgTyre_0")->getRotation(), 0) << "a new wheel speed starts from rotation 0";
    frames(30);
    for (const char* tyre : {"imgTyre_0", "imgTyre_1"})
        EXPECT_NEAR(node(tyre)->getRotation(), c.heldHalfSecond, 0.01) << tyre;
    up(c.arrow);
    EXPECT_EQ(node("imgTyre_0")->getRotation(), 0);
    EXPECT_EQ(node("imgCar")->getNumberOfRunningActions(), 1) << "the car rocks again";
    frames(30);
    EXPECT_NEAR(node("imgTyre_1")->getRotation(), 190, 0.01) << "rolling: 380 degrees in the first second";
}

INSTANTIATE_TEST_SUITE_P(Arrows, CarRideWheelTest,
                         ::testing::Values(WheelCase{"Forward", kForwardArrow, 730.0f / 2, 20},
                                           WheelCase{"Back", kBackArrow, -660.0f / 4, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The nail boxes by their own numbers, not by the collision code: the car's nail box spans
// x c.x - 50 ... c.x + 250 and y c.y - 80 ... c.y, a nail's x n.x - 20 ... n.x - 10 and
// y n.y - 20 ... n.y + 20. Each row sits one unit either side of an edge, so a box with its
// width and height swapped, or shifted, gets some row wrong.
TEST(CarRideNailBoxes, ANailMeetsTheCarExactlyWithinItsTenByFortyBox) {
    const eng::Vec2 c(300, 200);
    struct Case {
        float dx, dy;  // the nail's position relative to c
        bool meets;
    };
    const Case cases[] = {
        {-40, -40, true},   // the nail's right edge on the car box's left edge
        {-41, -40, false},  // one unit further left
        {270, -40, true},   // the nail's left edge on the car box's right edge
        {271, -40, false},
        {0, 20, true},      // the nail's bottom on the car box's top
        {0, 21, false},
        {0, -100, true},    // the nail's top on the car box's bottom
        {0, -101, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "nail at c + (" << k.dx << ", " << k.dy << ")");
        EXPECT_EQ(CarRideCollision::carMeetsNail(c, c + eng::Vec2(k.dx, k.dy)), k.meets);
    }
    EXPECT_EQ(CarRideCollision::nailBox({100, 100}), eng::Rect(80, 80, 10, 40));
    EXPECT_EQ(CarRideCollision::carNailBox({100, 100}), eng::Rect(50, 20, 300, 80));
}

// The same edges in a real ride: a nail on the road, 100 or 101 below the car's anchor (its
// top on or just below the car's nail box), or 20 or 21 above it, as the road carries it past.
TEST_F(CarRideTest, ANailAsTheRoadCarriesItPastMeetsTheCarOnlyWithinItsBox) {
    struct Case {
        float dy;
        bool flat;
    };
    for (const Case& k : {Case{-100, true}, Case{-101, false}, Case{20, true}, Case{21, false}}) {
        SCOPED_TRACE(testing::Message() << "nail " << k.dy << " from the car's anchor");
        startRide(1);
        const eng::Vec2 c = node("lyrCar")->convertToWorldSpace(node("imgCar")->getPosition());
        eng::Node* road = node("lyrBackground");
        node("imgNail_0")->setPosition(road->convertToNodeSpace(eng::Vec2(c.x + 600, c.y + k.dy)));
        waitForRun();
        const bool ended = waitFor([&] { return ride()->getPopupType() != CarRideView::kWelcomePopup || pos("lyrBackground").x < -1200; }, 20);
        ASSERT_TRUE(ended) << pos("lyrBackground").x << " popup " << ride()->getPopupType() << " c " << c.x << "," << c.y << " nail " << pos("imgNail_0").x << "," << pos("imgNail_0").y;
        EXPECT_EQ(ride()->getPopupType() == CarRideView::kFlatTyrePopup, k.flat);
        TearDown();
        SetUp();
    }
}
