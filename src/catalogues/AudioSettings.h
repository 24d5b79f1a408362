// AudioSettings: the sound clips of the game, by name.
#pragma once

#include <string>
#include <vector>

namespace volley {

struct AudioSettings {
  std::vector<std::string> LobbyClips, Clicks, PopupShow, PopupHide;
  std::string WeaponChoose, Upgrade, Reward, ClickPlay, LevelUp, PoisonHit, CandyPoisonHit, ChestOpen, ChestShow,
      CollectGem, AddExp;
  std::vector<std::string> Punches, HitSounds;  // both expected non-empty
  std::string Death, Respawn;

  // A clip of HitSounds / Punches drawn uniformly from the cosmetic generator (which clip plays
  // changes nothing in the match); "" when the list is empty.
  const std::string& HitSound() const;
  const std::string& PunchSound() const;
};

}  // namespace volley
