// AudioSettings: the sound clips of the game, by name.
#pragma once

#include <string>
#include <vector>

namespace volley {

struct AudioSettings {
  std::vector<std::string> LobbyClips, Clicks, PopupShow, PopupHide;
  std::string WeaponChoose, Upgrade, Reward, ClickPlay, LevelUp, PoisonHit, CandyPoisonHit, ChestOpen,
      ChestShow, CollectGem, AddExp;
  std::vector<std::string> Punches, HitSounds;  // both expected non-empty
  std::string Death, Respawn;

  // A clip of HitSounds drawn uniformly; "" when the list is empty.
  const std::string& HitSound() const;
};

}  // namespace volley
