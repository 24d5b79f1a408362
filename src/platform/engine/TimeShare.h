// TimeShare: where the frame time goes, by kind of work, when someone asks.
#pragma once

#include <chrono>
#include <cstdint>

namespace volley::engine {

// A handful of fixed kinds; a Scope adds its wall time to its kind while measuring is on (off by
// default: a scope then costs one branch). Nested scopes of other kinds count in both, so time a
// kind's outermost calls only. Main thread only.
class TimeShare {
 public:
  enum Kind { Physics = 0, Navigation = 1, BotLogic = 2, KindCount = 3 };

  static void SetMeasuring(bool on) { measuring_ = on; }
  static bool Measuring() { return measuring_; }
  static double Seconds(Kind kind) { return seconds_[kind]; }
  static void Reset() {
    for (double& s : seconds_) s = 0;
  }

  class Scope {
   public:
    explicit Scope(Kind kind) : kind_(kind), on_(measuring_) {
      if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~Scope() {
      if (on_) seconds_[kind_] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Kind kind_;
    bool on_;
    std::chrono::steady_clock::time_point start_;
  };

 private:
  static inline bool measuring_ = false;
  static inline double seconds_[KindCount] = {0, 0, 0};
};

}  // namespace volley::engine
