// The equipment screen's refresh on a profile change (the grid packed again, the slots and the
// worn skin filled) with inventories of growing size, on the shipped layout and catalogues.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameComponents.h"
#include "catalogues/Catalogues.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"
#include "services/ServicesComponents.h"
#include "ui/UICore.h"
#include "ui/UIEquip.h"
#include "ui/UIRegistration.h"

namespace {

using namespace volley;

// Brings up enough of the game to open the equipment screen, then times what one profile change
// sets off. The constructor registers components, loads catalogues, fills a profile and opens the
// scene's UI, each step building on the ones before. If a step fails it returns early and equip()
// stays null, which the benchmark checks before timing. Catalogues, registry and preferences are
// process-wide, so the destructor clears them for the next run.
class EquipScene {
 public:
  explicit EquipScene(int items) {
    engine::Log::setPrinting(false);
    storage::PlayerPrefs::OpenInMemory();
    engine_ = std::make_unique<engine::Engine>();
    RegisterGameComponents();
    RegisterServicesComponents();
    RegisterUIComponents();
    std::string error;
    if (!LoadCatalogues(&error)) return;
    RegisterCatalogueTemplates();
    InitCatalogues();
    PlayerData& profile = CreateRegistryProfile();
    profile.SetDefaults();
    profile.Init();
    profile.Equipment->CheckCurrentEquip();
    // Alternates two weapon ids, starting with 1: 20 items add ten of each.
    for (int k = 0; k < items; ++k) profile.Equipment->AddWeapon(k % 2 ? 24 : 1);
    std::ifstream in(engine::Resources::assetsDir() + "/Scenes/Preload.json");
    std::stringstream text;
    text << in.rdbuf();
    if (!engine_->scenes().LoadSceneFromText("Preload", text.str())) return;
    UICore* root = FindUIRoot();
    if (!root) return;
    StartUIRoot(*root);
    root->SetState(UIState::Equip);
    // Half a second of game time passes before the screen is looked up and measured, outside the
    // timed loop.
    for (int i = 0; i < 30; ++i) engine_->runFrame(1.0f / 60.0f);
    // Null if the root's screen is of another type; otherwise a non-owning pointer, not to be used
    // once the engine is gone.
    equip_ = dynamic_cast<UIEquip*>(root->equip);
  }
  ~EquipScene() {
    // Reset by hand because members are destroyed only after this body: the engine's objects must
    // go while the catalogues, registry and preferences still exist.
    engine_.reset();
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    storage::PlayerPrefs::Close();
  }
  UIEquip* equip() { return equip_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  UIEquip* equip_ = nullptr;
};

// state.range(0): items in the inventory besides the worn weapon and armour.
void BM_EquipScreenRefresh(benchmark::State& state) {
  EquipScene scene(static_cast<int>(state.range(0)));
  // Active also rejects a screen that exists but did not open.
  if (!scene.equip() || !scene.equip()->Active) {
    state.SkipWithError("the equipment screen could not be opened");
    return;
  }
  for (auto _ : state) Core::Player->CallOnChanged(PlayerDataField::Equip);  // the screen refreshes on it
  state.counters["grid_cells"] = static_cast<double>(scene.equip()->inventory.items.size());
}
BENCHMARK(BM_EquipScreenRefresh)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
