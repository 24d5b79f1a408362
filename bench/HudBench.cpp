// The in-match HUD's own per-frame work with 20 fighters: their labels following them with the
// health rewritten, damage numbers rising and the kill feed ageing; and the allocations of a
// steady frame (the goal is 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameComponents.h"
#include "catalogues/Catalogues.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "core/GlobalEvents.h"
#include "match/GameCore.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Widgets.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"
#include "profile/ProfileStartUp.h"
#include "ui/HitDamageUI.h"
#include "ui/KillsActionsUI.h"
#include "ui/PlayerDataUI.h"
#include "ui/UIGame.h"
#include "ui/UIRegistration.h"

namespace {

using namespace volley;

constexpr int Fighters = 20;

class HudScene {
 public:
  explicit HudScene(bool withHud) : withHud_(withHud) {
    engine::Log::setPrinting(false);
    storage::PlayerPrefs::OpenInMemory();
    engine_ = std::make_unique<engine::Engine>();
    RegisterGameComponents();
    RegisterUIComponents();
    std::string error;
    if (!LoadCatalogues(&error)) return;
    RegisterCatalogueTemplates();
    InitCatalogues();
    PlayerData& profile = CreateRegistryProfile();
    profile.SetDefaults();
    profile.Init();
    engine_->createObject("GlobalEvents").addComponent<GlobalEvents>();
    engine::GameObject& cam = engine_->createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 20, -14});
    cam.transform().lookAt({0, 0, 0});
    cam.addComponent<engine::Camera>().orthographic = false;

    engine::GameObject& battle = engine_->createObject("battle");
    battle.setActive(false);
    engine_->createObject("labels", &battle);
    engine_->createObject("damage", &battle).addComponent<HitDamageUI>();
    engine_->createObject("feed", &battle).addComponent<KillsActionsUI>();
    hud_ = &battle.addComponent<UIGame>();
    battle.setActive(true);
    hud_->Init();
    hud_->Show();
    for (int i = 0; i < Fighters; ++i) {
      engine::GameObject* o = engine_->instantiate("BotCharacter");
      Character* c = o ? o->getComponent<Character>() : nullptr;
      if (!c) return;
      o->transform().setPosition(
          {static_cast<float>(i % 5) * 3.0f - 6.0f, 0.0f, static_cast<float>(i / 5) * 3.0f - 4.5f});
      PlayerDataUI* label = hud_->GetPlayerUI(*c);
      label->SetName("Fighter " + std::to_string(i));
      label->gameObject().setActive(withHud);
      fighters_.push_back(c);
      labels_.push_back(label);
    }
    for (int i = 0; i < 30; ++i) frame();  // everything has started and been placed once
    ready_ = true;
  }
  ~HudScene() {
    fighters_.clear();
    engine_.reset();
    UnloadCatalogues();
    Core::ResetRegistryForTests();
    storage::PlayerPrefs::Close();
  }

  bool ready() const { return ready_; }
  engine::Engine& engine() { return *engine_; }

  // One frame of a busy fight as the HUD sees it: every label's health changes, a hit number
  // appears every other frame; the labels and numbers then follow in the late step.
  void frame() {
    ++tick_;
    if (!withHud_) {
      engine_->runFrame(1.0f / 60.0f);
      return;
    }
    for (size_t i = 0; i < labels_.size(); ++i)
      labels_[i]->SetHealth(1000 - (tick_ + static_cast<int64_t>(i)) % 900, 1000, true);
    if (tick_ % 2 == 0)
      hud_->damage->ShowDamage(tick_ % 300, tick_ % 10 == 0,
                               fighters_[static_cast<size_t>(tick_) % fighters_.size()]->transform().position());
    hud_->SetReloadProgress(static_cast<float>(tick_ % 50) / 50.0f);
    engine_->runFrame(1.0f / 60.0f);
  }
  // A kill line: an event, not a steady frame (its names are new texts).
  void kill() { hud_->feed->Show("Fighter 1", "Fighter 2", 3); }

 private:
  std::unique_ptr<engine::Engine> engine_;
  UIGame* hud_ = nullptr;
  std::vector<Character*> fighters_;
  std::vector<PlayerDataUI*> labels_;
  int64_t tick_ = 0;
  bool withHud_ = true;
  bool ready_ = false;
};

// state.range(0): 1 with the HUD at work, 0 the same scene with the HUD idle (its difference to
// the first is the HUD's own cost).
void BM_HudFrame20Fighters(benchmark::State& state) {
  HudScene scene(state.range(0) != 0);
  if (!scene.ready()) {
    state.SkipWithError("the HUD scene could not be built");
    return;
  }
  int64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const int64_t before = volley::bench::AllocationCount();
    scene.frame();
    allocations += volley::bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_steady_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HudFrame20Fighters)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
