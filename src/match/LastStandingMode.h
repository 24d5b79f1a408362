// LastStandingMode: what the Battle Royale and Arena modes share: the last fighter standing wins.
#pragma once

#include "match/GameModeBase.h"

namespace volley {

class BattleRoyaleRing;
class Character;

// On the first frame the match runs (state Game, the local player there and off the rest island)
// the ring is shown, the in-match screen gets the alive count and every registered fighter's
// death is followed; from then on the end is checked every EndCheckPeriod until it is decided.
class LastStandingMode : public GameModeBase {
 public:
  bool inited = false;                  // the running-match set-up has been done
  float updateArenaFinishTimer = 0.0f;  // seconds since the last end check
  bool gameFinished = false;
  int finishCounter = 0;  // consecutive end checks that found the match over

  static constexpr float EndCheckPeriod = 0.5f;  // seconds between end checks

  // What the in-match screen shows: the alive count and the local player's kills.
  static void ShowNumbers(int alive);

  void update() override;
  void onDestroy() override;

  // The death handler, subscribed to every fighter registered when the match starts running.
  virtual void onCharacterDead(Character* victim) = 0;
  virtual void endCheck() = 0;

 protected:
  virtual BattleRoyaleRing* sceneRing() const = 0;
  // The alive count the screen shows when the match starts running.
  virtual int shownAlive() const = 0;

 private:
  void fighterDead(Character* victim) { onCharacterDead(victim); }
};

}  // namespace volley
