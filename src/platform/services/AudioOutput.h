// AudioOutput: what the game's audio service plays through: channels, a looping theme, a
// listener for world sounds. The desktop client gives a real mixer; headless there is none.
#pragma once

#include <cmath>
#include <string_view>

#include <glm/vec3.hpp>

namespace volley::services {

// Loudness and stereo side of a world sound: linear roll-off from full at `minDistance` to
// silence at `maxDistance` (units), panned by where the source lies along the listener's right.
struct WorldGain {
  float volume = 1.0f;  // 0 … 1
  float pan = 0.0f;     // -1 left … 1 right
};

inline WorldGain ComputeWorldGain(const glm::vec3& listener, const glm::vec3& listenerRight, const glm::vec3& source,
                                  float minDistance, float maxDistance) {
  const glm::vec3 d = source - listener;
  const float distance = glm::vec3(d.x, 0.0f, d.z) == glm::vec3(0.0f) ? 0.0f : std::sqrt(d.x * d.x + d.z * d.z);
  WorldGain g;
  if (distance <= minDistance)
    g.volume = 1.0f;
  else if (distance >= maxDistance || maxDistance <= minDistance)
    g.volume = 0.0f;
  else
    g.volume = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
  const float side = d.x * listenerRight.x + d.z * listenerRight.z;
  g.pan = distance > 0.0f ? std::fmax(-1.0f, std::fmin(1.0f, side / std::fmax(distance, 1.0f))) : 0.0f;
  return g;
}

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Interface and world channels the output offers (the game uses 4 + 10).
  virtual int channelCount() const = 0;
  virtual bool hasClip(std::string_view clip) const = 0;
  // Plays `clip` on `channel`, cutting what played there; an unknown clip or channel does nothing.
  // `pitch` 0.5 … 2 changes speed and pitch together.
  virtual void play(int channel, std::string_view clip, float volume, float pan, float pitch) = 0;
  virtual void setListener(const glm::vec3& position, const glm::vec3& right) = 0;
  // A world sound: volume and pan from the listener (see ComputeWorldGain).
  virtual void playAt(int channel, std::string_view clip, const glm::vec3& position, float minDistance,
                      float maxDistance) = 0;
  // The looping theme: "" stops it; `volume` 0 … 1 may change while it plays.
  virtual void playTheme(std::string_view clip) = 0;
  virtual void setThemeVolume(float volume) = 0;
  // Every channel and the theme together (0 mutes, 1 is full).
  virtual void setMasterVolume(float volume) = 0;
  // Interface and world channels on or off (the "Sound" setting); the theme is not governed by it.
  virtual void setEffectsEnabled(bool on) = 0;
};

}  // namespace volley::services
