// WeaponTemplates: the object templates of weapons in the hand and thrown, of skins and of the
// combat effects.
#pragma once

#include <vector>

#include "platform/engine/Renderer.h"

namespace volley {

// Each registers the templates the loaded catalogues name; safe to call again.
void RegisterWeaponTemplates();  // every weapon view's hand model and thrown copy
void RegisterSkinTemplates();    // every skin's figure
void RegisterEffectTemplates();  // level effects, quad glow, explosions, punches, blades

// The parts of skin `id`'s figure (quality 1 … 5 colours its collar): the models and the
// interface's pictures of the skin agree.
std::vector<engine::MeshPart> SkinModelParts(int id, int quality);

}  // namespace volley
