// Placement of the road's bulbs and nails: exact positions from chosen random values, with the
// single- and double-precision steps that move them off the round numbers, and the order in
// which the scene draws its random values.
#include <gtest/gtest.h>

#include "CarRideFixture.h"
#include "CarRidePlacement.h"

namespace {
struct Placed {
    bool nail;
    int index;
    uint32_t u, r;
    float x, y;
};

// Places items 0 .. index in order (all from zeros) and returns the one asked for, placed from
// (u, r).
eng::Vec2 placeAt(const Placed& p) {
    CarRidePlacement placement;
    for (int i = 0; i < p.index; ++i) {
        placement.nextBulb(i, 0, 0);
        placement.nextNail(i, 0, 0);
    }
    if (!p.nail) return placement.nextBulb(p.index, p.u, p.r);
    placement.nextBulb(p.index, 0, 0);
    return placement.nextNail(p.index, p.u, p.r);
}
}  // namespace

TEST(CarRidePlacement, ExactPositions) {
    // Expected values worked out apart from the game, with IEEE single rounding at each step.
    const Placed cases[] = {
        {false, 0, 0, 0, 1800, 130},
        {false, 0, 2147483648u, 190, 2160, 320},
        {false, 0, 4294967295u, 191, 2520, 130},
        {false, 0, 123456789u, 4294967295u, 1820.696044921875f, 276},
        {false, 2, 0, 5, 9720, 135},
        // The running value 1 + 4 x 1.2 held in single precision and the low end rounded to
        // single put bulb 4 just short of 17640; all in double it would be 17640 exactly.
        {false, 4, 0, 0, 17639.998046875f, 130},
        {false, 4, 123456789u, 0, 17660.693359375f, 130},
        {false, 18, 0, 0, 73080.0078125f, 130},
        {false, 49, 4294967295u, 0, 196560.046875f, 130},
        {true, 0, 0, 0, 3600, 130},
        {true, 1, 4294967295u, 0, 9720, 130},
        {true, 1, 3698388224u, 86, 9619.990234375f, 216},
        {true, 49, 2147483648u, 0, 268560, 130},
    };
    for (const Placed& p : cases) {
        eng::Vec2 at = placeAt(p);
        EXPECT_EQ(at.x, p.x) << (p.nail ? "nail " : "bulb ") << p.index << " u " << p.u;
        EXPECT_EQ(at.y, p.y) << (p.nail ? "nail " : "bulb ") << p.index << " r " << p.r;
    }
}

// Per index: bulb u, bulb r, nail u, nail r. Nail 2 is parked whatever its values say.
TEST_F(CarRideTest, SceneDrawsBulbThenNailAndParksNailTwo) {
    RoadItems items;
    items.bulb(1, 2147483648u, 5).nail(1, 4294967295u, 190).nail(2, 0, 86);
    startRide(1, items);
    EXPECT_EQ(pos("imgBulb_1"), eng::Vec2(6120, 135));
    EXPECT_EQ(pos("imgNail_1"), eng::Vec2(9720, 320));
    EXPECT_EQ(pos("imgNail_2"), eng::Vec2(10000, 10000));
    EXPECT_EQ(pos("imgBulb_2"), eng::Vec2(9720, 320));
    EXPECT_EQ(pos("imgFlyingBulb"), eng::Vec2(10000, 10000));
}
