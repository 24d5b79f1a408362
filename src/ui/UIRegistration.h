// UIRegistration: the interface layer's one entry for the composition root: scene-file factories
// of every interface component, and bringing up the UI root of the "Preload" scene.
#pragma once

namespace volley {

class UICore;

// Registers "UICore", "UIBase" (a screen later work fills), "UIStateScreen", every screen and the
// small components under their class names. Settings:
//   any screen        instaShow, hideOnStart (bool), animType ("Simple" | "Popup" | "CanvasEnable")
//   UIStateScreen     states (state names), exceptArena (bool)
//   UIStateButton     state (a state name), show (a screen name), back (bool)
//   ScrollButton      scroll (a path below its screen), position (0 … 1)
//   ImageSpriteAnimation  sprites (names), fps
//   WeaponShopRotation    rotationSpeed (degrees per second)
// An unknown state or animation name is logged and left out. Safe to call again.
void RegisterUIComponents();

// The UICore of the loaded scenes (the "Preload" scene holds it), or null.
UICore* FindUIRoot();

// What start-up does with the root, in its order: fills Core::UI, resolves the references, runs
// every screen's Init and enters UIState::Loading. Gives the root back.
UICore& StartUIRoot(UICore& root);

}  // namespace volley
