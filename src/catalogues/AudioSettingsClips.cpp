// AudioSettingsClips: copying the catalogue's clip names.
#include "catalogues/AudioSettingsClips.h"

namespace volley {

// Copies the names the audio manager plays, one by one; PoisonHit, CandyPoisonHit, Punches and
// HitSounds are not passed on, and a new clip kind needs its own line here.
SoundClips SoundClipsOf(const AudioSettings& s) {
  SoundClips c;
  c.LobbyClips = s.LobbyClips;
  c.Clicks = s.Clicks;
  c.PopupShow = s.PopupShow;
  c.PopupHide = s.PopupHide;
  c.WeaponChoose = s.WeaponChoose;
  c.Upgrade = s.Upgrade;
  c.Reward = s.Reward;
  c.ClickPlay = s.ClickPlay;
  c.LevelUp = s.LevelUp;
  c.ChestOpen = s.ChestOpen;
  c.ChestShow = s.ChestShow;
  c.CollectGem = s.CollectGem;
  c.AddExp = s.AddExp;
  c.Death = s.Death;
  c.Respawn = s.Respawn;
  return c;
}

}  // namespace volley
