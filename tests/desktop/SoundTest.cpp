// The synthesiser's clips and the loudness and side of world sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/SoundSynth.h"
#include "platform/services/AudioOutput.h"

namespace volley {
namespace {

using desktop::SoundRecipe;

TEST(SoundSynthTest, ClipNamesPickTheirRecipe) {
  const struct {
    const char* name;
    SoundRecipe recipe;
  } cases[] = {
      {"music_lobby_2", SoundRecipe::Theme},
      {"ui_click_3", SoundRecipe::Click},
      {"ui_click_play", SoundRecipe::Pluck},
      {"ui_popup_hide", SoundRecipe::PopupHide},
      {"sfx_throw_heavy", SoundRecipe::Whoosh},
      {"sfx_hit_ground_ice", SoundRecipe::Knock},
      {"sfx_hit_body_blade", SoundRecipe::Thud},
      {"sfx_candy_poison_hit", SoundRecipe::Bubble},
      {"sfx_punch_1", SoundRecipe::Punch},
      {"ui_level_up", SoundRecipe::Arpeggio},
      {"ui_collect_gem", SoundRecipe::Chime},
      {"ui_chest_open", SoundRecipe::Chord},
      {"sfx_death", SoundRecipe::Fall},
      {"sfx_respawn", SoundRecipe::Rise},
      {"", SoundRecipe::Pluck},
      {"something_else", SoundRecipe::Pluck},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::RecipeForClip(c.name), c.recipe) << c.name;
}

TEST(SoundSynthTest, ClipsAreAudibleUnclippedRepeatableAndVaried) {
  for (const char* name : {"ui_click_1", "sfx_throw_light", "sfx_hit_1", "ui_level_up", "sfx_death", ""}) {
    const std::vector<int16_t> clip = desktop::SynthesizeClip(name, 44100);
    ASSERT_GT(clip.size(), 441u) << name;
    ASSERT_LT(clip.size(), 44100u * 2) << name << ": effects are short";
    const auto [lo, hi] = std::minmax_element(clip.begin(), clip.end());
    EXPECT_GT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), 20000) << name;
    EXPECT_LT(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)), 32767) << name;
    EXPECT_EQ(clip, desktop::SynthesizeClip(name, 44100)) << name;
  }
  EXPECT_NE(desktop::SynthesizeClip("sfx_hit_1", 44100), desktop::SynthesizeClip("sfx_hit_2", 44100));
}

TEST(SoundSynthTest, TheThemeLoopsWithoutAClickAndSitsUnderTheEffects) {
  for (const int rate : {22050, 44100, 48000}) {
    const std::vector<int16_t> theme = desktop::SynthesizeClip("music_lobby_1", rate);
    EXPECT_EQ(theme.size(), static_cast<size_t>(rate) * 8) << "four bars of two seconds";
    EXPECT_LT(std::abs(theme.front() - theme.back()), 1500) << "the ends meet";
    const auto peak = *std::max_element(theme.begin(), theme.end());
    EXPECT_LT(peak, 20000) << "quieter than a hit";
  }
}

TEST(WorldGainTest, LoudnessFallsLinearlyAndPanFollowsTheSide) {
  const glm::vec3 me(10.0f, 0.0f, 10.0f), right(1.0f, 0.0f, 0.0f);
  const struct {
    glm::vec3 source;
    float volume, pan;
  } cases[] = {
      {{10, 0, 10}, 1.0f, 0.0f},  // on the listener
      {{10, 5, 14}, 1.0f, 0.0f},  // inside the full-volume distance; height does not count
      {{20, 0, 10}, 0.5f, 1.0f},  // halfway out, to the right
      {{0, 0, 10}, 0.5f, -1.0f},  // halfway out, to the left
      {{10, 0, 25}, 0.0f, 0.0f},  // at the far end, straight ahead
      {{40, 0, 10}, 0.0f, 1.0f},  // beyond it
  };
  for (const auto& c : cases) {
    const services::WorldGain g = services::ComputeWorldGain(me, right, c.source, 5.0f, 15.0f);
    EXPECT_NEAR(g.volume, c.volume, 1e-4f);
    EXPECT_NEAR(g.pan, c.pan, 1e-4f);
  }
}

}  // namespace
}  // namespace volley
