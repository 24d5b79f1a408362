// FighterPose: procedural skeletal poses of a fighter model from its animator's parameters.
#pragma once

#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace volley::engine {
class Animator;
struct MeshPart;
}  // namespace volley::engine

namespace volley::desktop {

// What a part of a model is to the pose. Rigid parts move with the whole figure only.
enum class PartRole : uint8_t { Rigid = 0, Body, Head, LegLeft, LegRight, ArmLeft, ArmRight };

// The pose of one animated model, advanced once a frame. Every weight is 0 … 1 and moves toward
// its target over time, so switching clips (idle → run → death) blends instead of snapping.
struct PoseState {
  float run = 0.0f;            // weight of the run cycle
  float phase = 0.0f;          // radians of the step cycle
  float dead = 0.0f;           // 0 standing … 1 lying
  float lobby = 0.0f;          // weight of the lobby stance
  float sinceThrow = 10.0f;    // seconds since the last throw began
  float sinceVictory = 10.0f;  // seconds since the last victory trigger
  float idle = 0.0f;           // seconds of the breathing cycle
  int32_t throwsSeen = -1;     // the animator's trigger counts as last seen (-1: not yet)
  int32_t victoriesSeen = -1;
};

// Reads "Run", "Dead", "Lobby_b", "SpeedFactor" and the "Throw"/"Victory" trigger counts (never
// consuming a trigger, so the game's own reading of it is unchanged) and advances `state` by `dt`
// seconds. A trigger already counted when the model is first seen does not replay.
void AdvancePose(PoseState& state, const engine::Animator& animator, float dt);

// The whole figure's transform in the model's space (hop, lean, falling over).
glm::mat4 RootPose(const PoseState& state);

// The transform that moves `part` (in the model's space) for its role: limbs turn about their
// upper end (hip, shoulder), the head nods, the body breathes. Identity for rigid parts.
glm::mat4 PartPose(const PoseState& state, PartRole role, const engine::MeshPart& part);

}  // namespace volley::desktop
