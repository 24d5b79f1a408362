// Preloaded into the floor benchmark by `bench/compare-floor.sh CPU ROUNDS like-for-like`: the same
// stand-in for Box2D's b2Timer that the game links (platform/physics/PhysicsWorld.cpp), so that
// the floor, too, steps without reading the clock and the two compare like for like.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
