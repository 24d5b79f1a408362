// DesktopClient: the game window's frame loop: events, the game's frame, drawing, sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/WidgetRenderer.h"

union SDL_Event;

namespace volley::engine {
class Engine;
class GameObject;
}  // namespace volley::engine

namespace volley::desktop {

class SoundMixer;

struct ClientOptions {
  std::string title = "Volley Arena";
  int fps = 60;                // 60 or 30 (the "FPS60" setting)
  std::string windowSizeFile;  // where the window's size is remembered; "" keeps none
  std::string screenshotPath;  // write frame `frames` there and stop; "" runs until closed
  int64_t frames = -1;         // with a screenshot: the frame to write; without: frames to run (-1: no end)
  bool benchmark = false;      // run `frames` frames as fast as possible and report frame times
  bool withSound = true;
  bool scripted = false;  // driven frame by frame (the UI driver): known size, no vsync, not remembered
  // The process's heap allocations so far, for the benchmark's count per frame; null: not counted.
  int64_t (*allocationCount)() = nullptr;
  // Prints the call stacks of the next N allocations (armed once the steady half of a benchmark
  // begins, with traceAllocations > 0); null: no tracing.
  void (*traceAllocationsFrom)(int) = nullptr;
  int traceAllocations = 0;
};

// What the game does with the client each frame.
struct ClientHooks {
  // Runs the game for one frame of `dt` seconds (stick: the keyboard's or pad's direction).
  // False ends the loop (the game is over).
  std::function<bool(float dt, glm::vec2 stick)> frame;
  // The escape key or pad B: the back key. Optional.
  std::function<void()> back;
  // The world position and main colour to report in the screenshot line (the player's fighter,
  // so that tests can find it in the picture); false: none.
  std::function<bool(glm::vec3& position, glm::vec4& color)> focus;
  // The root of the interface's widget tree, drawn over the scene and touched by the pointer;
  // unset or null: no interface this frame.
  std::function<engine::GameObject*()> interfaceRoot;
  // The modal page to show over everything this frame (an advertisement, the offer wall, the
  // consent question); unset or null: none. The pointer is its alone while it shows.
  std::function<const Overlay*()> overlay;
  // The "SENS" setting (0.05 … 1) that shapes the keys' and the pad's steering; unset: 0.5.
  std::function<float()> sensitivity;
  // Whether this frame counts in a benchmark (a match is running); unset: every frame counts.
  std::function<bool()> measure;
};

struct BenchmarkReport {
  int64_t frames = 0;
  double meanFrameMs = 0, p99FrameMs = 0;
  double meanSimulationMs = 0, meanSceneCpuMs = 0;
  double meanInterfaceMs = 0;  // walking and submitting the widget tree (CPU)
  double meanRasterMs = 0;     // waiting for the driver to finish the frame's pixels (glFinish)
  double meanSwapMs = 0;       // presenting the frame
  double meanDrawCalls = 0, meanInstances = 0;
  double meanCollectMs = 0;
  // The frames at or over the 99th percentile, on average: where a slow frame's time goes.
  double slowSimulationMs = 0, slowSceneCpuMs = 0, slowInterfaceMs = 0,
         slowRasterMs = 0;      // of the scene's CPU time: walking the scene into instance lists
  double meanProcessCpuMs = 0;  // CPU time of every thread of the process (the driver's included)
  // What the scene held, in the median frame and on average in the slowest 1 %: whether a slow
  // frame is slow for what it draws (a burst of effects, more in view) or for what else runs.
  struct Load {
    double instances = 0, triangles = 0, shadowCasters = 0, shadowTriangles = 0, particles = 0, drawCalls = 0;
    double sceneMs = 0, rasterMs = 0;
  };
  Load median, slow;
  double slowFrameIndexMean = 0;  // where in the run the slowest frames fall (0 … frames-1)
  // Heap allocations per frame over the second half of the frames (-1: not counted), and how
  // many of those frames made none.
  double meanAllocations = -1;
  int64_t framesWithoutAllocation = 0, steadyFrames = 0;
};

class DesktopClient {
 public:
  DesktopClient();
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  // Opens the window and the renderer (and the sound, which may fail quietly). False with a
  // one-line reason when there is no display or no usable OpenGL.
  bool open(const ClientOptions& options, std::string& error);

  SceneRenderer& renderer() { return renderer_; }
  WidgetRenderer& widgets() { return widgets_; }
  // The opened sound mixer, handed to the game's audio service (which owns it from then on);
  // null without sound or once taken.
  std::unique_ptr<SoundMixer> takeMixer();

  // The frame loop until the window closes, the hooks end it, or the screenshot or benchmark is
  // done. Pauses `engine` while the window is out of focus. Returns the exit code (0, or 1 when a
  // screenshot could not be written).
  int run(engine::Engine& engine, const ClientHooks& hooks);

  const BenchmarkReport& benchmark() const { return benchmark_; }

  // One frame driven from outside (the UI driver's script): events, the game's frame of `dt`
  // seconds, drawing and presenting. False when the window was closed or the hooks ended it.
  bool stepFrame(engine::Engine& engine, const ClientHooks& hooks, float dt);
  // Draws the current frame again and writes it to `path` as a PNG, printing the screenshot line
  // (size, draw calls, where the player is); false with the reason.
  bool writeScreenshot(const std::string& path, const ClientHooks& hooks, std::string& why);

 private:
  bool pumpEvents(engine::Engine& engine, const ClientHooks& hooks);
  // Gives the event to the interface when it is its (a press on a control, typing into a
  // text field); false leaves it to the engine's input.
  bool routeToInterface(const SDL_Event& event, engine::GameObject* root);
  void rememberSize();
  glm::vec2 steering(const ClientHooks& hooks, float dt);
  void drawFrame(const ClientHooks& hooks, float dt);
  bool capture(const std::string& path, const ClientHooks& hooks, int64_t frame, std::string& why);

  ClientOptions options_;
  GameWindow window_;
  SceneRenderer renderer_;
  WidgetRenderer widgets_;
  bool widgetsReady_ = false;
  int64_t interfaceFinger_ = -1;  // the SDL finger the interface follows, -1: none
  DesktopInput input_;
  std::unique_ptr<SoundMixer> mixer_;
  BenchmarkReport benchmark_;
  bool focusPaused_ = false;
  int64_t steppedFrames_ = 0;
};

}  // namespace volley::desktop
