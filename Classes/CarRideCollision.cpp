/*
 * Builds one box for the car and one for the item from their positions and intersects the two; no
 * state is kept, and both points must be given in the same coordinate space.
 */
#include "CarRideCollision.h"

eng::Rect CarRideCollision::carBulbBox(eng::Vec2 c) { return {c.x - 50, c.y - 70, 400, 140}; }
eng::Rect CarRideCollision::bulbBox(eng::Vec2 b) { return {b.x - 20, b.y - 20, 40, 40}; }
eng::Rect CarRideCollision::carNailBox(eng::Vec2 c) { return {c.x - 50, c.y - 80, 300, 80}; }
eng::Rect CarRideCollision::nailBox(eng::Vec2 n) { return {n.x - 20, n.y - 20, 10, 40}; }

// Rect's own test counts touching edges as meeting.
bool CarRideCollision::carMeetsBulb(eng::Vec2 c, eng::Vec2 b) { return carBulbBox(c).intersectsRect(bulbBox(b)); }
bool CarRideCollision::carMeetsNail(eng::Vec2 c, eng::Vec2 n) { return carNailBox(c).intersectsRect(nailBox(n)); }
