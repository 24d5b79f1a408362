// PhysicsComponents: the scene-file names of the physics components.
#pragma once

namespace volley::physics {

// Registers "Rigidbody", "BoxCollider", "SphereCollider" and "CapsuleCollider" with
// engine::Templates::RegisterComponent. Settings a scene gives them (all optional):
//   Rigidbody        "bodyType" ("Dynamic", "Kinematic", "Static"), "isKinematic", "mass",
//                    "drag", "angularDrag", "isBullet", "freezeRotation", "useGravity"
//   BoxCollider      "size" [x, y, z] (default [1, 1, 1]), "center", "isTrigger", "enabled"
//   SphereCollider   "radius" (default 0.5), "center", "isTrigger", "enabled"
//   CapsuleCollider  "radius" (default 0.5), "height" (default 2), "center", "isTrigger", "enabled"
void RegisterPhysicsComponents();

}  // namespace volley::physics
