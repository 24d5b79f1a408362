#include "app/Windowed.h"

#ifndef VOLLEY_WITH_DESKTOP

#include <cstdio>

namespace volley::app {
bool DesktopAvailable() { return false; }
int RunGameWindow(const CommandLine&) {
  std::fprintf(stderr, "volley: this build has no game window (VOLLEY_BUILD_DESKTOP is off); use --headless\n");
  return 2;
}
int RunWatchCommand(const CommandLine& options) { return RunGameWindow(options); }
int RunScriptInWindow(const CommandLine& options) { return RunGameWindow(options); }
}  // namespace volley::app

#else

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <unordered_map>

#include <unistd.h>

#include "ai/Autopilot.h"
#include "app/GameStartUpServices.h"
#include "app/StartUp.h"
#include "app/UiScriptRunner.h"
#include "catalogues/ArenaData.h"
#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "catalogues/WorldsData.h"
#include "combat/Character.h"
#include "combat/InputManager.h"
#include "combat/WeaponTemplates.h"
#include "core/Core.h"
#include "core/LocalSettings.h"
#include "match/BattleRoyaleRing.h"
#include "match/GameCore.h"
#include "match/GameStates.h"
#include "platform/desktop/DesktopClient.h"
#include "platform/desktop/SoundMixer.h"
#include "platform/desktop/SpritePainter.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdsEmbedded.h"
#include "platform/services/ConsentManager.h"
#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerBalanceNew.h"
#include "profile/PlayerData.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/Localization.h"
#include "services/OfferwallManager.h"
#include "ui/LobbyCharacterManager.h"
#include "ui/UIBase.h"
#include "ui/UICore.h"
#include "ui/UIRegistration.h"

// The executable's heap counter (src/app/counting); absent in the sanitizer builds.
extern "C" int64_t volley_heap_allocations() __attribute__((weak));
extern "C" void volley_heap_trace(int count) __attribute__((weak));

namespace volley::app {

namespace {

// The popups a lobby opens on its own (an offer's first showing, the daily bonus, a reward or
// level-up after a match). A player closes them before tapping Play, since their dim covers it;
// the watching autopilot starts matches straight from the lobby, so it closes them first, or
// they would stand over the match.
void closeLobbyPopups() {
  if (!Core::UI) return;
  UICore& ui = *Core::UI;
  for (UIBase* popup : {ui.generalOffer, ui.dailyBonus, ui.rewardPopup, ui.rateUs, ui.exp, ui.levelProgressEffect})
    if (popup && popup->Active) popup->Hide();
}

using engine::Log;

// The one body plan every skin model shares (combat's skin builder): body, head, belt, legs, arms.
const std::vector<desktop::PartRole> FighterRig = {
    desktop::PartRole::Body,     desktop::PartRole::Head,    desktop::PartRole::Body,    desktop::PartRole::LegLeft,
    desktop::PartRole::LegRight, desktop::PartRole::ArmLeft, desktop::PartRole::ArmRight};

// Each world's ground, walls and obstacles: grass and wood, sand and stone, snow and ice, lava
// rock, a neon city; the training maps are grass.
desktop::WorldStyle StyleForScene(const std::string& scene) {
  desktop::WorldStyle s;  // grass and wood; a meadow rolls away beyond the walls
  s.ground.hills = 0.8f;
  int world = 0;
  if (scene.rfind("World", 0) == 0 && scene.size() > 5) world = scene[5] - '0';
  switch (world) {
    case 2:
      s.floor = {0.86f, 0.78f, 0.60f};
      s.floorAlt = {0.82f, 0.74f, 0.56f};
      s.wall = {0.66f, 0.62f, 0.58f};
      s.obstacle = {0.72f, 0.66f, 0.58f};
      s.sky = {0.84f, 0.82f, 0.74f};
      // Dunes beyond the walls, with darker stony sand between them.
      s.ground.edge = {0.66f, 0.56f, 0.42f};
      s.ground.outer = {0.80f, 0.71f, 0.53f};
      s.ground.outerAlt = {0.75f, 0.65f, 0.48f};
      s.ground.accent = {0.66f, 0.58f, 0.46f};
      s.ground.hills = 1.4f;
      break;
    case 3:
      s.floor = {0.88f, 0.92f, 0.96f};
      s.floorAlt = {0.82f, 0.88f, 0.94f};
      s.wall = {0.62f, 0.74f, 0.84f};
      s.obstacle = {0.70f, 0.82f, 0.90f};
      s.sky = {0.78f, 0.86f, 0.94f};
      // A snowfield in drifts, with patches of blue ice.
      s.ground.edge = {0.60f, 0.70f, 0.80f};
      s.ground.outer = {0.86f, 0.90f, 0.95f};
      s.ground.outerAlt = {0.80f, 0.85f, 0.92f};
      s.ground.accent = {0.62f, 0.76f, 0.88f};
      s.ground.hills = 1.0f;
      break;
    case 4:
      s.floor = {0.42f, 0.36f, 0.34f};
      s.floorAlt = {0.38f, 0.32f, 0.31f};
      s.wall = {0.30f, 0.26f, 0.26f};
      s.obstacle = {0.52f, 0.34f, 0.28f};
      s.sky = {0.62f, 0.46f, 0.40f};
      // The arena stands on a rock shelf over dark stone split by glowing lava.
      s.ground.edge = {0.27f, 0.23f, 0.22f};
      s.ground.outer = {0.29f, 0.24f, 0.23f};
      s.ground.outerAlt = {0.23f, 0.19f, 0.19f};
      s.ground.accent = {0.98f, 0.45f, 0.14f};
      s.ground.accentShare = 0.3f;
      s.ground.drop = 0.6f;
      break;
    case 5:
      s.floor = {0.36f, 0.38f, 0.48f};
      s.floorAlt = {0.32f, 0.34f, 0.44f};
      s.wall = {0.40f, 0.36f, 0.56f};
      s.obstacle = {0.30f, 0.52f, 0.60f};
      s.sky = {0.46f, 0.48f, 0.64f};
      // The city's block ends in a quay wall over dark water with neon glints.
      s.ground.edge = {0.32f, 0.30f, 0.44f};
      s.ground.outer = {0.15f, 0.21f, 0.35f};
      s.ground.outerAlt = {0.12f, 0.17f, 0.30f};
      s.ground.accent = {0.22f, 0.55f, 0.66f};
      s.ground.accentShare = 0.12f;
      s.ground.drop = 1.4f;
      break;
    default:
      break;
  }
  return s;
}

std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  if (Core::GameSettings) {
    const AudioSettings& a = Core::GameSettings->Audio;
    for (const auto* list : {&a.LobbyClips, &a.Clicks, &a.PopupShow, &a.PopupHide, &a.Punches, &a.HitSounds})
      names.insert(names.end(), list->begin(), list->end());
    for (const std::string* one :
         {&a.WeaponChoose, &a.Upgrade, &a.Reward, &a.ClickPlay, &a.LevelUp, &a.PoisonHit, &a.CandyPoisonHit,
          &a.ChestOpen, &a.ChestShow, &a.CollectGem, &a.AddExp, &a.Death, &a.Respawn})
      names.push_back(*one);
  }
  return names;
}

bool matchRunning() {
  return GameCore::IsHere && GameCore::Match.States && GameCore::Match.States->state == GameState::Game &&
         GameCore::Match.Me;
}

std::string windowSizeFile() { return storage::DataFolder::Combine("window.txt"); }

// Start-up as the headless game runs it, in a fresh engine, with the window's sound mixer (when
// it has one) handed to the audio service. Start-up makes its services frames after the scene
// loads, so the hand-over stays armed until the window closes (MixerHandOver).
// The interface's pictures of every weapon and skin: flat views of the models the match draws.
void registerPictures(desktop::SpritePainter& pictures) {
  if (Core::WeaponsData)
    for (const WeaponView& view : Core::WeaponsData->Views)
      if (!view.icon.empty() && !view.model.parts.empty()) pictures.setModel(view.icon, view.model.parts, -40.0f);
  if (Core::GameData)
    for (const SkinData& skin : Core::GameData->Skins)
      if (!skin.icon.empty()) pictures.setModel(skin.icon, SkinModelParts(skin.id, static_cast<int>(skin.quality)));
}

bool startEngine(engine::Engine& engine, desktop::DesktopClient& client) {
  physics::PhysicsWorld::Install(engine);
  GameStartUpServices::AudioMixerFactory = [&client]() -> std::unique_ptr<services::IAudioMixer> {
    return client.takeMixer();
  };
  InstallGame();
  if (!engine.scenes().LoadSceneNow("First")) {
    Log::error("The first scene could not be loaded from " + engine::Resources::assetsDir());
    return false;
  }
  if (!Core::StartUpError.empty()) return false;
  registerPictures(client.widgets().pictures());
  return true;
}

// The modal pages the window draws over the game: the local advertisement's countdown, the
// local offer wall's page and, in the played game, the consent question. Built only while one
// shows (texts from the localization table once it is up).
class Overlays {
 public:
  // The consent question goes through the window only for a player at the game; watching,
  // scripts and pictures take the headless answer (granted, nothing stored).
  void askConsent() {
    services::ConsentManager::SetDialog([this](std::function<void(bool)> answer) { consent_ = std::move(answer); });
  }
  ~Overlays() { services::ConsentManager::SetDialog({}); }

  const desktop::Overlay* current() {
    if (consent_) return consentPage();
    if (auto* ads = Core::Ads ? dynamic_cast<services::EmbeddedAdsProvider*>(Core::Ads->Provider()) : nullptr;
        ads && ads->Showing())
      return adPage(*ads);
    if (auto* wall = Core::OfferWall ? dynamic_cast<services::EmbeddedOfferwall*>(Core::OfferWall->Service()) : nullptr;
        wall && wall->WallOpen())
      return wallPage(*wall);
    return nullptr;
  }

 private:
  // The current language's text; the fallback only when no table could be read at all.
  std::string text(const char* key, const char* fallback) {
    Localization* table = Core::Localization && Core::Localization->lang ? Core::Localization : early();
    if (!table) return fallback;
    const auto it = table->lang->cues.find(std::string_view(key));
    return it == table->lang->cues.end() || it->second.value.empty() ? std::string(fallback) : it->second.value;
  }
  // Start-up asks for consent before its texts are loaded: until then the pages read the table
  // themselves, in the language start-up is about to choose (the stored one, else the device's).
  Localization* early() {
    if (!early_) {
      early_ = std::make_unique<Localization>();
      early_->Init();
      // Before start-up makes the settings, Init sees no stored choice: read it from the device.
      if (!Core::LocalSettings && storage::PlayerPrefs::IsOpen())
        if (const int stored = LocalSettings().Language();
            stored != 0 && early_->langs.count(static_cast<PseudoLanguage>(stored)))
          early_->SetLanguage(static_cast<PseudoLanguage>(stored));
    }
    return early_->lang ? early_.get() : nullptr;
  }
  const desktop::Overlay* consentPage() {
    page_.title = text("privacy", "Privacy");
    page_.body = text("consent_body",
                      "Volley Arena shows advertisements. May they be chosen for you using data about this device?");
    page_.big.clear();
    page_.buttons.clear();
    page_.buttons.push_back({text("accept", "Accept"), [this] { answer(true); }});
    page_.buttons.push_back({text("consent_decline", "Decline"), [this] { answer(false); }});
    return &page_;
  }
  void answer(bool granted) {
    auto done = std::move(consent_);
    consent_ = nullptr;
    if (done) done(granted);
  }
  const desktop::Overlay* adPage(services::EmbeddedAdsProvider& ads) {
    page_.title = text(ads.ShowingRewarded() ? "watch_video" : "special_offer", "Advertisement");
    page_.body.clear();
    page_.big = std::to_string(static_cast<int>(std::ceil(ads.SecondsLeft())));
    page_.buttons.clear();
    page_.buttons.push_back({text("close", "Close"), [&ads] { ads.Close(); }});
    return &page_;
  }
  const desktop::Overlay* wallPage(services::EmbeddedOfferwall& wall) {
    page_.title = text("offer_wall", "Earn Gems");
    page_.body.clear();
    page_.big.clear();
    page_.buttons.clear();
    // The offers are the advertisers' own texts.
    for (const services::OfferwallTask& task : services::EmbeddedOfferwall::Tasks()) {
      char reward[32];
      std::snprintf(reward, sizeof reward, "  +%g", task.reward);
      const std::string id = task.id;
      page_.buttons.push_back({task.title + reward, [&wall, id] { wall.CompleteTask(id); }});
    }
    page_.buttons.push_back({text("close", "Close"), [&wall] { wall.CloseWall(); }});
    return &page_;
  }

  desktop::Overlay page_;
  std::function<void(bool)> consent_;
  std::unique_ptr<Localization> early_;
};

// The display went away: the profile is written before the game ends (a few seconds at most).
void saveBeforeTheEnd() {
  if (!Core::Player) return;
  Core::Player->SaveLocal();
  for (int i = 0; i < 300 && Core::Player->IsSaving(); ++i) {
    Core::Player->PollSave();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Disarms the mixer hand-over when the windowed run ends, however it ends.
struct MixerHandOver {
  ~MixerHandOver() { GameStartUpServices::AudioMixerFactory = nullptr; }
};

// What every windowed run shares: the window, the scene's look, the player's ring, the theme.
class Presenter {
 public:
  explicit Presenter(desktop::DesktopClient& client) : client_(client) {
    client_.renderer().setFighterRig(FighterRig);
    markers_.reserve(desktop::SceneRenderer::MaxMarkers);
    seen_.reserve(512);
  }
  void afterFrame(engine::Engine& engine, float dt) {
    const std::string& scene = engine.scenes().activeSceneName();
    if (scene != scene_) {
      scene_ = scene;
      BattleRoyaleRing* found = engine.findObjectOfType<BattleRoyaleRing>();
      ring_ = found ? found->gameObject().getComponentRef<BattleRoyaleRing>() : engine::Ref<BattleRoyaleRing>{};
      if (scene == "Lobby") showLobbyFighter(engine);
      client_.renderer().setStyle(StyleForScene(scene));
      if (desktop::SoundMixer* mixer = soundMixer(); mixer && !clipsMade_ && Core::GameSettings) {
        mixer->addClips(ClipNames());  // made once, ahead of their first plays
        clipsMade_ = true;
      }
    }
    // Rings: the player's in its own colour, the bots' neutral (health is on their labels).
    ++frame_;
    if (seen_.size() > 256) seen_.clear();  // fighters come and go with matches
    markers_.clear();
    if (GameCore::IsHere)
      for (const engine::Ref<Character>& ref : GameCore::PlayersInRoom) {
        const Character* c = ref.get();
        if (!c || c->isDead() || !c->gameObject().activeInHierarchy()) continue;
        desktop::FighterMarker m;
        m.position = c->transform().position();
        if (c->isMine()) m.ring = {0.2f, 0.75f, 1.0f, 1.0f};
        m.model = c->gameObject().getComponentInChildren<engine::MeshRenderer>();
        m.flash = hitFlash(*c, dt);
        markers_.push_back(m);
      }
    client_.renderer().setMarkers(markers_);
    desktop::RingWall wall;
    if (const BattleRoyaleRing* ring = ring_.get(); ring && ring->shown && ring->isActiveAndEnabled()) {
      wall.center = ring->randomCenter;
      wall.radius = ring->radius();
      wall.shrinking = ring->startScaling && ring->scale > ring->minScale;
    }
    client_.renderer().setRing(wall);
    Character* me = GameCore::IsHere ? GameCore::Match.Me : nullptr;
    // World sounds are heard from the player's fighter (the audio service applies "Sound").
    if (desktop::SoundMixer* mixer = soundMixer(); mixer && me)
      mixer->setListener(me->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));
  }
  // The desktop mixer the audio service plays through; null when it plays into a recording.
  static desktop::SoundMixer* soundMixer() {
    return Core::Audio ? dynamic_cast<desktop::SoundMixer*>(Core::Audio->Mixer()) : nullptr;
  }
  // The player's fighter: its chest, and the main colour of its skin model.
  static bool focus(glm::vec3& at, glm::vec4& color) {
    if (!GameCore::IsHere || !GameCore::Match.Me) return false;
    at = GameCore::Match.Me->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
    color = glm::vec4(0.0f);
    if (const auto* mesh = GameCore::Match.Me->gameObject().getComponentInChildren<engine::MeshRenderer>())
      if (!mesh->parts.empty()) color = mesh->parts.front().color;
    return true;
  }

 private:
  // The player's chosen skin on a round stand, in the lobby scene (it goes with the scene).
  static void showLobbyFighter(engine::Engine& engine) {
    if (!Core::Player || !Core::GameData) return;
    const SkinData& skin = Core::GameData->GetSkin(Core::Player->NewBalance().CurrentSkin());
    if (skin.templateName.empty()) return;
    engine::GameObject& stand = engine.createObject("LobbyStand");
    auto& mesh = stand.addComponent<engine::MeshRenderer>();
    engine::MeshPart disc;
    disc.shape = engine::MeshShape::Cylinder;
    disc.size = {2.2f, 0.3f, 2.2f};
    disc.position = {0.0f, -0.15f, 0.0f};
    disc.color = {0.95f, 0.78f, 0.35f, 1.0f};
    mesh.parts.push_back(disc);
    mesh.fitBoundsToParts();
    // The lobby scene's own fighter (LobbyCharacterManager) stands on the stand when it has one.
    if (LobbyCharacterManager::instance) return;
    if (engine::GameObject* fighter = engine.instantiate(skin.templateName, &stand))
      if (auto* animator = fighter->getComponent<engine::Animator>()) animator->SetBool("Lobby_b", true);
  }

  // How white the fighter flashes: full when its health dropped since the last frame, fading
  // over a fifth of a second.
  float hitFlash(const Character& c, float dt) {
    const int64_t health = c.perksProgress ? c.perksProgress->health : 0;
    Seen& seen = seen_[&c];
    if (seen.frame + 1 != frame_) seen = Seen{health, 0.0f, frame_};  // new, or back after a while
    seen.flash = health < seen.health ? 1.0f : std::max(0.0f, seen.flash - dt * 5.0f);
    seen.health = health;
    seen.frame = frame_;
    return seen.flash;
  }
  struct Seen {
    int64_t health = 0;
    float flash = 0.0f;
    int64_t frame = 0;
  };

  desktop::DesktopClient& client_;
  std::unordered_map<const Character*, Seen> seen_;
  int64_t frame_ = 0;
  std::string scene_;
  std::vector<desktop::FighterMarker> markers_;
  engine::Ref<BattleRoyaleRing> ring_;
  bool clipsMade_ = false;
};

desktop::ClientOptions clientOptions(const CommandLine& options) {
  desktop::ClientOptions c;
  c.screenshotPath = options.screenshot;
  c.benchmark = options.benchmark;
  c.frames = options.frames ? *options.frames : (options.screenshot.empty() ? -1 : 1);
  c.fps = Core::LocalSettings && !Core::LocalSettings->FPS60() ? 30 : 60;
  c.windowSizeFile = windowSizeFile();
  c.withSound = !options.benchmark;
  if (options.benchmark && volley_heap_allocations) c.allocationCount = &volley_heap_allocations;
  if (const char* trace = std::getenv("VOLLEY_TRACE_ALLOCATIONS"); trace && options.benchmark && volley_heap_trace) {
    c.traceAllocationsFrom = &volley_heap_trace;
    c.traceAllocations = std::atoi(trace);
  }
  return c;
}

int noDisplay(const std::string& why) {
  std::fprintf(stderr, "volley: %s; use --headless to run without a window\n", why.c_str());
  return 2;
}

// The interface's widget tree: the registered root, or until start-up registers it the one the
// loaded "Preload" scene holds.
engine::GameObject* interfaceRoot() {
  UICore* ui = Core::UI ? Core::UI : FindUIRoot();
  return ui ? &ui->gameObject() : nullptr;
}

uint32_t seedOf(const CommandLine& options) {
  return options.seedGiven ? options.seed
                           : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

bool DesktopAvailable() { return true; }

int RunGameWindow(const CommandLine& options) {
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  engine::EngineConfig config;
  config.seed = seedOf(options);
  engine::Engine engine(config);
  desktop::DesktopClient client;
  MixerHandOver handOver;
  desktop::GameWindow::SetDisplayLost(&saveBeforeTheEnd);
  std::string why;
  // The window first: without a display nothing of the game starts.
  if (!client.open(clientOptions(options), why)) return noDisplay(why);
  Overlays overlays;
  if (options.screenshot.empty() && !options.benchmark) overlays.askConsent();
  if (!startEngine(engine, client)) return 1;
  Presenter presenter(client);
  desktop::ClientHooks hooks;
  hooks.overlay = [&overlays] { return overlays.current(); };
  bool steering = false;  // the keys or the pad moved the fighter last frame
  hooks.frame = [&](float dt, glm::vec2 stick) {
    // The keys and the pad write the move axis while held, and zero it once when let go (the
    // on-screen stick writes it too, every frame it is enabled).
    const bool held = glm::length(stick) > 0.0f;
    if (held || steering) InputManager::WriteAxis(InputManager::MoveAxisName, stick);
    steering = held;
    engine.runFrame(dt);
    presenter.afterFrame(engine, dt);
    return Core::StartUpError.empty();
  };
  hooks.focus = &Presenter::focus;
  hooks.sensitivity = [] { return Core::LocalSettings ? Core::LocalSettings->Sens() : 0.5f; };
  hooks.interfaceRoot = &interfaceRoot;
  const int code = client.run(engine, hooks);
  return Core::StartUpError.empty() ? code : 1;
}

int RunScriptInWindow(const CommandLine& options) {
  std::vector<UiStep> steps;
  std::string error;
  if (!LoadUiScript(options.scriptFile, steps, error)) {
    std::fprintf(stderr, "volley: %s\n", error.c_str());
    return 2;
  }
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  const uint32_t seed = options.seedGiven ? options.seed : 1u;  // a script is a reproducible run
  int code = 0;
  {
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine engine(config);
    desktop::DesktopClient client;
    MixerHandOver handOver;
    desktop::ClientOptions copts = clientOptions(options);
    copts.scripted = true;
    copts.windowSizeFile.clear();
    std::string why;
    if (!client.open(copts, why)) {
      storage::PlayerPrefs::Close();
      return noDisplay(why);
    }
    if (!startEngine(engine, client)) {
      storage::PlayerPrefs::Close();
      return 1;
    }
    Presenter presenter(client);
    Overlays overlays;
    desktop::ClientHooks hooks;
    hooks.overlay = [&overlays] { return overlays.current(); };
    hooks.frame = [&](float dt, glm::vec2) {
      engine.runFrame(dt);
      presenter.afterFrame(engine, dt);
      return true;  // the driver reports start-up errors itself
    };
    hooks.focus = &Presenter::focus;
    hooks.sensitivity = [] { return Core::LocalSettings ? Core::LocalSettings->Sens() : 0.5f; };
    hooks.interfaceRoot = &interfaceRoot;
    UiScriptWindow window;
    window.frame = [&](float dt) { return client.stepFrame(engine, hooks, dt); };
    window.screenshot = [&](const std::string& file, std::string& failed) {
      return client.writeScreenshot(file, hooks, failed);
    };
    const UiScriptOutcome outcome = RunUiScript(engine, steps, seed, &window);
    std::fputs(outcome.output.c_str(), stdout);
    if (!outcome.ok) {
      std::fprintf(stderr, "volley: %s: %s\n", options.scriptFile.c_str(), outcome.message.c_str());
      code = 1;
    } else {
      std::printf("%s: %zu step(s) held\n", options.scriptFile.c_str(), steps.size());
    }
  }
  storage::PlayerPrefs::Close();
  return code;
}

int RunWatchCommand(const CommandLine& options) {
  GameMode mode = GameMode::IO;
  int bots = -1, bottles = 0;
  const std::vector<std::string>& args = options.commandArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    auto count = [&](int hi, int& out) {
      const std::string& v = args[++i];
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
      return ec == std::errc() && p == v.data() + v.size() && out >= 0 && out <= hi;
    };
    if (a == "--mode" && hasValue) {
      const std::string& m = args[++i];
      if (m == "io")
        mode = GameMode::IO;
      else if (m == "battleroyale")
        mode = GameMode::BattleRoyale;
      else if (m == "arena")
        mode = GameMode::Arena;
      else if (m == "bossfight")
        mode = GameMode::BossFight;
      else {
        std::fprintf(stderr, "volley: unknown mode '%s' (io, battleroyale, arena or bossfight)\n", m.c_str());
        return 2;
      }
    } else if (a == "--bots" && hasValue) {
      if (!count(50, bots)) {
        std::fprintf(stderr, "volley: --bots needs a whole number from 0 to 50\n");
        return 2;
      }
    } else if (a == "--bottles" && hasValue) {
      if (!count(20000, bottles)) {
        std::fprintf(stderr, "volley: --bottles needs a whole number from 0 to 20000\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "volley: watch: unknown or incomplete argument '%s'\n", a.c_str());
      return 2;
    }
  }
  if (options.benchmark && (!options.frames || *options.frames <= 0)) {
    std::fprintf(stderr, "volley: --benchmark needs --frames N\n");
    return 2;
  }

  // Watching never touches the player's own profile unless a data folder is named.
  namespace fs = std::filesystem;
  std::string dir = options.dataDir;
  bool temporary = false;
  if (dir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "volley-watch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "volley: no temporary data folder could be made\n");
      return 1;
    }
    dir = pattern;
    temporary = true;
  }
  storage::DataFolder::SetPath(dir);
  storage::PlayerPrefs::Open(storage::DataFolder::Combine("preferences.sqlite"));
  if (!storage::PlayerPrefs::HasKey("fs")) storage::PlayerPrefs::SetInt("fs", 1);  // past the guided first game

  int code = 0;
  {
    const uint32_t seed = seedOf(options);
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine engine(config);
    desktop::DesktopClient client;
    MixerHandOver handOver;
    desktop::GameWindow::SetDisplayLost(&saveBeforeTheEnd);
    std::string why;
    if (!client.open(clientOptions(options), why)) {
      code = noDisplay(why);
    } else if (!startEngine(engine, client)) {
      code = 1;
    } else {
      Presenter presenter(client);
      Overlays overlays;
      Autopilot pilot(seed ^ 0x9e3779b9u);
      enum class Phase { ToLobby, Launching, Playing } phase = Phase::ToLobby;
      const GameCore* registry = nullptr;
      double phaseStart = 0;
      constexpr double MatchSeconds = 180.0;  // then the player gives up and the next match starts
      constexpr double LobbySeconds = 3.0;    // the lobby fighter shows between matches
      desktop::ClientHooks hooks;
      hooks.frame = [&](float dt, glm::vec2) {
        const bool lobby = engine.scenes().activeSceneName() == "Lobby";
        switch (phase) {
          case Phase::ToLobby:
            if (!lobby) phaseStart = engine.time();  // the lobby's time counts from its arrival
            if (lobby && engine.time() - phaseStart > LobbySeconds) {
              if (bots >= 0 && Core::GameSettings) {
                Core::GameSettings->Bots.BotsNumber = bots;
                Core::GameSettings->Bots.BotsNumberBattleRoyale = bots;
              }
              GameCore::TargetGameMode = mode;
              if (mode == GameMode::Arena && Core::GameData) {
                const WorldData* w = Core::GameData->Worlds.GetWorld(1);
                GameCore::CurrentArenaData = w && !w->arenas.empty() ? &w->arenas.front() : nullptr;
              }
              closeLobbyPopups();
              Core::StartGame(false);
              phase = Phase::Launching;
              phaseStart = engine.time();
            }
            break;
          case Phase::Launching:
            if (matchRunning()) {
              registry = GameCore::instance;
              phase = Phase::Playing;
              phaseStart = engine.time();
              // The benchmark's crowd of bottles, strewn over the map.
              for (int b = 0;
                   b < bottles && Core::GameSettings && !Core::GameSettings->Templates.pointTemplates.empty(); ++b)
                if (engine::GameObject* bottle =
                        engine.instantiate(Core::GameSettings->Templates.pointTemplates.front()))
                  bottle->transform().setPosition(
                      {engine::Random::Range(-20.0f, 20.0f), 0.0f, engine::Random::Range(-20.0f, 20.0f)});
            } else if (lobby && engine.time() - phaseStart > 30.0) {
              phase = Phase::ToLobby;  // the match did not start; try again from the lobby
              phaseStart = engine.time();
            }
            break;
          case Phase::Playing:
            if (!GameCore::IsHere || GameCore::instance != registry) {
              pilot.release();
              phase = lobby ? Phase::ToLobby : Phase::Launching;  // an arena run goes on to the next arena
              phaseStart = engine.time();
            } else {
              pilot.step(dt);
              if (engine.time() - phaseStart > MatchSeconds && GameCore::Match.Me) GameCore::Match.Me->Suicide();
            }
            break;
        }
        engine.runFrame(dt);
        presenter.afterFrame(engine, dt);
        return Core::StartUpError.empty();
      };
      hooks.focus = &Presenter::focus;
      hooks.sensitivity = [] { return Core::LocalSettings ? Core::LocalSettings->Sens() : 0.5f; };
      hooks.interfaceRoot = &interfaceRoot;
      hooks.measure = [&] { return phase == Phase::Playing; };
      hooks.overlay = [&overlays] { return overlays.current(); };
      code = client.run(engine, hooks);
      if (!Core::StartUpError.empty()) code = 1;
      if (options.benchmark) {
        const desktop::BenchmarkReport& r = client.benchmark();
        std::printf(
            "benchmark: %lld match frames at 1280x720: frame %.2f ms mean, %.2f ms p99 (%.0f FPS); CPU per frame: "
            "simulation %.2f ms, scene drawing %.2f ms (of it %.2f ms walking the scene), interface drawing %.2f ms; "
            "rasterising %.2f ms, presenting %.2f ms; all threads %.2f ms CPU; %.1f draw calls, %.0f shape "
            "instances per frame\n",
            static_cast<long long>(r.frames), r.meanFrameMs, r.p99FrameMs,
            r.meanFrameMs > 0 ? 1000.0 / r.meanFrameMs : 0.0, r.meanSimulationMs, r.meanSceneCpuMs, r.meanCollectMs,
            r.meanInterfaceMs, r.meanRasterMs, r.meanSwapMs, r.meanProcessCpuMs, r.meanDrawCalls, r.meanInstances);
        std::printf(
            "benchmark: the slowest 1%% of frames: simulation %.2f ms, scene drawing %.2f ms, interface drawing "
            "%.2f ms, rasterising %.2f ms\n",
            r.slowSimulationMs, r.slowSceneCpuMs, r.slowInterfaceMs, r.slowRasterMs);
        if (r.meanAllocations >= 0)
          std::printf("benchmark: heap allocations per steady frame %.2f (%lld of %lld frames with none)\n",
                      r.meanAllocations, static_cast<long long>(r.framesWithoutAllocation),
                      static_cast<long long>(r.steadyFrames));
        else
          std::printf("benchmark: heap allocations not counted in this build\n");
      }
    }
  }
  storage::PlayerPrefs::Close();
  if (temporary) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  return code;
}

}  // namespace volley::app

#endif
