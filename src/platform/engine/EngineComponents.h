// EngineComponents: makes the engine's own drawing components nameable in scene files.
#pragma once

#include <vector>

namespace volley::engine {

// Registers "Text", "Button", "Camera", "Animator", "ParticleSystem", "TrailRenderer" and
// "MeshRenderer". Settings:
//   Text           text
//   Button         interactable (bool)
//   Camera         orthographic (bool), orthographicSize, fieldOfView, aspect, nearClip, farClip
//   Animator       keepAnimatorStateOnDisable (bool)
//   ParticleSystem playOnAwake (bool), startSize
//   TrailRenderer  emitting (bool), time
//   MeshRenderer   texture, color [r, g, b, a], parts [{shape: "box"|"sphere"|"cylinder"|"capsule",
//                  size, position, rotation, color}]; the bounds fit the parts
// Safe to call again.
void RegisterEngineComponents();

// Reads a part list in the MeshRenderer form (also used by templates built from catalogue data).
// Unknown shapes count as boxes.
class Params;
struct MeshPart;
void ReadMeshParts(const Params& params, const char* key, std::vector<MeshPart>& out);

}  // namespace volley::engine
