// EngineComponents: makes the engine's own drawing components nameable in scene files.
#pragma once

#include <vector>

namespace volley::engine {

// Registers the widgets ("RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button",
// "Toggle", "Slider", "ScrollRect", "InputField"), "Camera", "Animator", "ParticleSystem",
// "TrailRenderer" and "MeshRenderer". Settings (vectors and colours as arrays of numbers):
//   RectTransform  anchorMin, anchorMax, offsetMin, offsetMax, pivot ([x, y] each)
//   Canvas         sortingOrder
//   CanvasGroup    alpha (0 … 1), interactable, blocksRaycasts (bool)
//   Image          sprite, color [r, g, b(, a)], fillAmount, raycastTarget (bool)
//   Text           text, color, fontSize, raycastTarget (bool)
//   Button         interactable (bool)
//   Toggle         isOn, interactable (bool)
//   Slider         minValue, maxValue, value, interactable
//   ScrollRect     horizontal, vertical (bool), horizontalNormalizedPosition, verticalNormalizedPosition
//   InputField     text, characterLimit, interactable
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
