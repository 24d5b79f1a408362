// SoundSynth: the game's own small synthesiser: every clip is made from oscillators, noise,
// envelopes, pitch sweeps and chords at start-up, never read from a sample file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace volley::desktop {

enum class SoundRecipe {
  Pluck,      // a short soft tone (weapon choice, play button, anything unnamed)
  Click,      // a soft tick
  PopupShow,  // a quick rising sweep
  PopupHide,  // a quick falling sweep
  Whoosh,     // a throw: a swell of filtered noise
  Thud,       // a hit on a body: a falling low tone under a noise burst
  Knock,      // a hit on the ground or a wall: shorter and brighter
  Punch,      // a low, dull thud
  Bubble,     // poison: a wobbling tone
  Chime,      // a pick-up or reward: two bright tones going up
  Arpeggio,   // a level-up or upgrade: a rising major arpeggio
  Chord,      // a chest: a strummed chord
  Fall,       // a death: a long falling sweep
  Rise,       // a respawn: a rising sweep
  Theme,      // the lobby theme: a calm loop of four chords and a simple melody
};

// The recipe a clip name asks for, by the words in it ("ui_click_2" → Click, "sfx_throw_heavy" →
// Whoosh, "music_lobby_1" → Theme, …); names it does not know get Pluck.
SoundRecipe RecipeForClip(std::string_view name);

// Mono 16-bit samples at `sampleRate` Hz. The name seeds the variation, so "sfx_hit_1" and
// "sfx_hit_2" differ a little and the same name always gives the same sound. A theme's length
// is a whole number of bars, so it loops without a click.
std::vector<int16_t> SynthesizeClip(std::string_view name, int sampleRate);

}  // namespace volley::desktop
