// StartUp: the one place that knows every layer: registrations and the services core calls.
#include "app/StartUp.h"

#include "app/BackendChoice.h"
#include "app/GameComponents.h"
#include "app/GameMatchScreens.h"
#include "app/GameStartUpServices.h"
#include "app/PlayerProfileAccess.h"
#include "core/Core.h"
#include "ui/UIRegistration.h"

namespace volley {

void InstallGame() {
  // Process-wide, like the registry they are installed into: they outlive every Core.
  static GameStartUpServices services;
  static PlayerProfileAccess profile;
  static GameMatchScreens screens;
  RegisterGameComponents();
  RegisterUIComponents();  // the interface's factories: "Preload" names them
  Core::Install(&services, &profile);
  MatchScreens::Install(&screens);
  app::InstallChosenBackend();
}

}  // namespace volley
