// UITestSupport: the shipped UI root ("Preload") built headless, with frames and taps.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "match/GameCore.h"
#include "match/MatchComponents.h"
#include "match/RoomConnection.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "services/ServicesComponents.h"
#include "ui/EquipTutorial.h"
#include "ui/UIBack.h"
#include "ui/UIBase.h"
#include "ui/UICore.h"
#include "ui/UIGameMenu.h"
#include "ui/UIInputTutorial.h"
#include "ui/UILobby.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UINoMoney.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIOutlets.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIPopupQuit.h"
#include "ui/UIRegistration.h"

namespace volley {

// The layout of the game as it ships (without the scene's start-up checker), its root started
// the way start-up starts it: references, Init of every screen, state Loading.
class UIRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setPrinting(false);
    Core::ResetRegistryForTests();
    UIOutlets::Clear();
    engine::Input::Reset();
    engine::Application::clearQuitRequest();
    GameCore::TargetGameMode = GameMode::IO;
    Core::FirstLaunch = false;  // a returning player unless a test says otherwise
    RoomConnection::ForceDisconnect = false;
    engine::RegisterEngineComponents();
    RegisterServicesComponents();
    RegisterMatchComponents();  // the HUD's live table is a match component
    RegisterUIComponents();
    BeforeStart();
    startLog = std::make_unique<engine::LogCapture>();
    engine_ = std::make_unique<engine::Engine>();
    ASSERT_TRUE(engine_->scenes().LoadSceneFromText("Preload", PreloadWithoutChecker()));
    ui = FindUIRoot();
    ASSERT_NE(ui, nullptr);
    StartUIRoot(*ui);
    startEntries = startLog->entries();
    startLog.reset();
  }
  void TearDown() override {
    Core::ResetRegistryForTests();
    UIOutlets::Clear();
    engine_.reset();
    engine::Templates::Clear();
    engine::Log::setPrinting(true);
  }

  // Fills registry slots the screens read at start (the profile, the settings).
  virtual void BeforeStart() {}

  static std::string PreloadWithoutChecker() {
    std::ifstream in(engine::Resources::assetsDir() + "/Scenes/Preload.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(text.str());
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();)
      it = (*it)["name"] == "CoreChecker" ? objects.erase(it) : it + 1;
    return scene.dump();
  }

  // Runs frames of 1/50 s covering `seconds` of game time.
  void frames(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) engine_->runFrame(0.02f);
  }
  engine::GameObject& root() { return ui->gameObject(); }
  glm::vec2 canvas() const {
    return engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
  }
  engine::TapResult tap(std::string_view path) { return engine::WidgetTree::Tap(root(), path, canvas()); }
  UIBase* screen(std::string_view name) {
    engine::GameObject* obj = engine::WidgetTree::Find(root(), name);
    return obj ? obj->getComponent<UIBase>() : nullptr;
  }
  bool open(std::string_view name) {
    UIBase* s = screen(name);
    return s && s->Active;
  }

  std::unique_ptr<engine::Engine> engine_;
  UICore* ui = nullptr;
  // What the layout's build and the root's start logged (read it in the test body).
  std::unique_ptr<engine::LogCapture> startLog;
  std::vector<engine::LogEntry> startEntries;
};

}  // namespace volley
