// EnergyManager: the energy meter a match costs, refilled over time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"

namespace volley {

struct EnergyData;

// Registry slot Core::EnergyManager (start-up step C1). Stateless: the meter and its refill clock
// are the profile's (`en`, `et`, UTC ticks), so a restart continues where the last run stopped.
// Everything runs only while GameSettings.Energy.EnableEnergy is set. Main thread only.
class EnergyManager : public engine::Component {
 public:
  // Opens the no-energy popup; filled by the composition root (empty: nothing shows).
  static std::function<void()> ShowNoEnergy;

  // Refills for the time passed: a meter never set starts full; a refill clock in the future (the
  // clock was set back) starts again now; one step of restoreEnergyByPeriod per whole period,
  // never above maxEnergy by refilling (rewards may hold more). Time beyond a full meter is not banked.
  void UpdateRestoreByType();
  // Pays one match (energyPerGame). Short: shows the no-energy popup and pays nothing. A full
  // meter that drops below the maximum starts its refill clock now.
  bool SpendEnergy();
  // The energy held after the refill (0 while energy is off or there is no profile).
  int CurrentEnergy();
  // Seconds until the next refill step; 0 when full or off.
  int64_t SecondsToNext();
  static bool Enabled();

 private:
  static const EnergyData* settings();
};

}  // namespace volley
