/*
 * Makes 16-bit mono samples from nothing but a clip's name and a sample rate. Words in the name
 * choose a recipe, and a hash of the whole name varies its pitch, noise or key, so the same name
 * and rate give the same sound again. Each recipe adds tones and filtered noise into a Voice's
 * float buffer, which SynthesizeClip finally scales to a fixed peak and rounds to integers.
 */
#include "platform/desktop/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace volley::desktop {

namespace {

constexpr float Tau = 6.2831853f;

bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

// The 32-bit FNV-1a hash, relying on unsigned wrap-around. The cast to uint8_t gives the same
// result whether char is signed or not.
uint32_t hashName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// A mono buffer being written in floats, -1 … 1 before the final scaling.
struct Voice {
  std::vector<float> out;
  float rate;
  uint32_t noise;

  // A linear congruential generator that wraps at 32 bits. The weaker low 8 bits are dropped, and
  // the remaining 24 map to -1 up to just under 1; a state of 0x80000000 gives 0.
  float white() {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
  }

  // A tone from `f0` to `f1` Hz over `seconds`, starting at `at`; quick attack, exponential decay.
  void tone(float at, float seconds, float f0, float f1, float gain, float decay, float wobble = 0.0f) {
    const size_t start = static_cast<size_t>(at * rate);
    const size_t n = static_cast<size_t>(seconds * rate);
    // The buffer only grows and samples are added to it, so sounds may overlap and be written in
    // any order.
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / rate;
      const float u = t / seconds;
      float f = f0 + (f1 - f0) * u;
      // The wobble is a vibrato rate in Hz with a depth of 8%: at 18, a 300 Hz tone swings between
      // 276 and 324 Hz 18 times a second.
      if (wobble > 0.0f) f *= 1.0f + 0.08f * std::sin(Tau * wobble * t);
      // Phase is summed sample by sample so that a gliding pitch stays continuous. Computing it as
      // f times t would make the glide run twice as far as asked.
      phase += Tau * f / rate;
      const float attack = std::min(1.0f, t / 0.004f);
      // The 4 ms attack avoids a click at the start, and the (1 - u) factor brings the tone down
      // to zero at its end whatever the decay.
      const float env = attack * std::exp(-decay * t) * (1.0f - u);
      // A touch of the octave makes the tone rounder than a bare sine.
      out[start + i] += gain * env * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
    }
  }

  // Noise through a one-pole low-pass whose corner slides from `c0` to `c1` (0 … 1 of the rate).
  void hiss(float at, float seconds, float c0, float c1, float gain, bool swell) {
    const size_t start = static_cast<size_t>(at * rate);
    const size_t n = static_cast<size_t>(seconds * rate);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    float low = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float c = c0 + (c1 - c0) * u;
      // The nearer c is to 1, the more closely the output follows the raw noise; a small c makes
      // it duller and also quieter.
      low += c * (white() - low);
      // A swell rises and falls as half a sine, loudest midway. Otherwise the noise reaches full
      // level within 1/200 of its length and decays to about 0.25% at the end.
      const float env = swell ? std::sin(u * Tau * 0.5f) : std::exp(-u * 6.0f) * std::min(1.0f, u * 200.0f);
      out[start + i] += gain * env * low;
    }
  }
};

// Equal temperament: each 12 steps double the frequency, so -9 gives middle C at about 261.6 Hz
// and 12 gives 880 Hz.
float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

void theme(Voice& v, uint32_t seed) {
  // I – vi – IV – V in C, two seconds a chord; the second theme sits a fourth higher.
  const int shift = (seed & 1u) ? 5 : 0;
  // Semitones from A4, one row per bar: C-E-G, A-C-E, F-A-C, G-B-D. The melody has four notes to
  // each row, half a second apart.
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int melody[16] = {3, 7, 10, 7, 3, 0, 3, 7, 8, 7, 3, 0, 2, 5, 7, 10};
  const float bar = 2.0f;
  // Four bars are 8 seconds, 352800 samples at 44100 Hz. The pads below write without growing the
  // buffer, so it must have its full length first.
  v.out.assign(static_cast<size_t>(bar * 4.0f * v.rate), 0.0f);
  for (int c = 0; c < 4; ++c) {
    for (const int n : chords[c]) {
      const float f = note(n + shift);
      // Pads: slow attack and release inside the bar so the loop joins cleanly.
      const size_t start = static_cast<size_t>(static_cast<float>(c) * bar * v.rate);
      const size_t len = static_cast<size_t>(bar * v.rate);
      float phase = 0.0f;
      for (size_t i = 0; i < len; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(len);
        phase += Tau * f / v.rate;
        // Fades over the first and last sixth of the bar, a third of a second each, so chords meet
        // near silence.
        const float env = std::min(1.0f, u * 6.0f) * std::min(1.0f, (1.0f - u) * 6.0f);
        // The second sine runs at half the phase, adding the octave below.
        v.out[start + i] += 0.09f * env * (std::sin(phase) + 0.3f * std::sin(phase * 0.5f));
      }
    }
  }
  for (int i = 0; i < 16; ++i) {
    const float at = static_cast<float>(i) * bar / 4.0f;
    v.tone(at, 0.45f, note(melody[i] + shift), note(melody[i] + shift), 0.22f, 5.0f);
  }
  // The last note starts at 7.5 s and ends at 7.95 s, inside the buffer. This holds the loop to
  // exactly four bars should a longer note extend it.
  v.out.resize(static_cast<size_t>(bar * 4.0f * v.rate));
}

}  // namespace

// The first match wins, so longer words must be tested before those they contain: "hit_ground"
// before "hit", and "click_play" before "click". Matching is case-sensitive and works anywhere in
// the name; a name with no known word, or an empty one, gets Pluck.
SoundRecipe RecipeForClip(std::string_view name) {
  if (has(name, "music") || has(name, "theme")) return SoundRecipe::Theme;
  if (has(name, "popup_show")) return SoundRecipe::PopupShow;
  if (has(name, "popup_hide")) return SoundRecipe::PopupHide;
  if (has(name, "click_play") || has(name, "weapon_choose")) return SoundRecipe::Pluck;
  if (has(name, "click")) return SoundRecipe::Click;
  if (has(name, "throw")) return SoundRecipe::Whoosh;
  if (has(name, "poison")) return SoundRecipe::Bubble;
  if (has(name, "hit_ground")) return SoundRecipe::Knock;
  if (has(name, "punch")) return SoundRecipe::Punch;
  if (has(name, "hit")) return SoundRecipe::Thud;
  if (has(name, "level_up") || has(name, "upgrade")) return SoundRecipe::Arpeggio;
  if (has(name, "chest")) return SoundRecipe::Chord;
  if (has(name, "gem") || has(name, "reward") || has(name, "exp") || has(name, "coin")) return SoundRecipe::Chime;
  if (has(name, "death")) return SoundRecipe::Fall;
  if (has(name, "respawn")) return SoundRecipe::Rise;
  return SoundRecipe::Pluck;
}

std::vector<int16_t> SynthesizeClip(std::string_view name, int sampleRate) {
  const uint32_t seed = hashName(name);
  Voice v{{}, static_cast<float>(std::clamp(sampleRate, 8000, 192000)), seed | 1u};
  // The factor runs from 1.00 to 1.18 in steps of 0.03. A remainder of 2 gives 1.06, which moves
  // Pluck's 660 Hz start to about 700 Hz.
  const float vary = 1.0f + static_cast<float>(seed % 7u) * 0.03f;  // a few percent of pitch per name
  const bool heavy = has(name, "heavy"), light = has(name, "light");
  switch (RecipeForClip(name)) {
    case SoundRecipe::Pluck:
      v.tone(0.0f, 0.18f, 660.0f * vary, 640.0f * vary, 0.5f, 18.0f);
      break;
    case SoundRecipe::Click:
      v.tone(0.0f, 0.04f, 1800.0f * vary, 1500.0f * vary, 0.35f, 60.0f);
      v.hiss(0.0f, 0.02f, 0.5f, 0.2f, 0.2f, false);
      break;
    case SoundRecipe::PopupShow:
      v.tone(0.0f, 0.14f, 420.0f * vary, 920.0f * vary, 0.4f, 8.0f);
      break;
    case SoundRecipe::PopupHide:
      v.tone(0.0f, 0.14f, 900.0f * vary, 400.0f * vary, 0.4f, 8.0f);
      break;
    case SoundRecipe::Whoosh: {
      // Heavy throws are longer and their filter opens less, so they sound duller; heavy wins if a
      // name has both words.
      const float len = heavy ? 0.38f : light ? 0.2f : 0.28f;
      v.hiss(0.0f, len, 0.03f, heavy ? 0.12f : 0.3f, 0.9f, true);
      break;
    }
    case SoundRecipe::Thud:
      // Only the starting pitch varies by name; the fall still ends at 60 Hz.
      v.tone(0.0f, 0.2f, 150.0f * vary, 60.0f, 0.9f, 14.0f);
      v.hiss(0.0f, 0.08f, 0.35f, 0.1f, 0.5f, false);
      break;
    case SoundRecipe::Knock:
      v.tone(0.0f, 0.1f, 420.0f * vary, 260.0f, 0.5f, 30.0f);
      v.hiss(0.0f, 0.05f, 0.6f, 0.3f, 0.35f, false);
      break;
    case SoundRecipe::Punch:
      v.tone(0.0f, 0.16f, 110.0f * vary, 50.0f, 0.9f, 18.0f);
      v.hiss(0.0f, 0.05f, 0.15f, 0.05f, 0.5f, false);
      break;
    case SoundRecipe::Bubble:
      v.tone(0.0f, 0.35f, 300.0f * vary, 500.0f * vary, 0.45f, 6.0f, 18.0f);
      break;
    case SoundRecipe::Chime:
      v.tone(0.0f, 0.3f, 1046.5f * vary, 1046.5f * vary, 0.35f, 9.0f);
      // A fifth above the first tone, entering while that one still rings; the clip lasts 0.47 s
      // in all.
      v.tone(0.07f, 0.4f, 1568.0f * vary, 1568.0f * vary, 0.3f, 8.0f);
      break;
    case SoundRecipe::Arpeggio:
      for (int i = 0; i < 4; ++i) {
        // A rising C major arpeggio from C5 to C6. The notes start 80 ms apart and overlap, ending
        // after 0.59 s.
        const float f = note(3 + std::array<int, 4>{0, 4, 7, 12}[static_cast<size_t>(i)]) * vary;
        v.tone(0.08f * static_cast<float>(i), 0.35f, f, f, 0.32f, 7.0f);
      }
      break;
    case SoundRecipe::Chord:
      for (int i = 0; i < 3; ++i) {
        // C4, E4 and G4 enter 30 ms apart, like a strum.
        const float f = note(-9 + std::array<int, 3>{0, 4, 7}[static_cast<size_t>(i)]) * vary;
        v.tone(0.03f * static_cast<float>(i), 0.7f, f, f, 0.3f, 4.0f);
      }
      v.hiss(0.0f, 0.1f, 0.3f, 0.1f, 0.2f, false);
      break;
    case SoundRecipe::Fall:
      v.tone(0.0f, 0.6f, 440.0f * vary, 110.0f, 0.6f, 3.0f);
      break;
    case SoundRecipe::Rise:
      v.tone(0.0f, 0.45f, 300.0f * vary, 900.0f * vary, 0.5f, 3.0f);
      break;
    case SoundRecipe::Theme:
      // The theme takes no pitch factor; the seed's lowest bit chooses between its two keys.
      theme(v, seed);
      break;
  }
  // Scaling by the peak makes a recipe's gains matter only relative to each other: doubling them
  // all changes nothing. A peak of 1.2 with a target of 0.8 scales by two thirds, and the loudest
  // sample becomes about 26214.
  float peak = 0.0f;
  for (const float s : v.out) peak = std::max(peak, std::abs(s));
  // Hits are the loudest thing; the theme sits under everything.
  const float target = RecipeForClip(name) == SoundRecipe::Theme ? 0.45f : 0.8f;
  // A buffer with no sound keeps a scale of 0 instead of dividing by zero.
  const float scale = peak > 0.0f ? target / peak : 0.0f;
  std::vector<int16_t> samples(v.out.size());
  for (size_t i = 0; i < v.out.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(v.out[i] * scale, -1.0f, 1.0f) * 32767.0f));
  return samples;
}

}  // namespace volley::desktop
