// RateLimiter: token buckets by key (a client address, a session), shared by the request threads.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace volley::server {

class RateLimiter {
 public:
  // `perSecond` tokens refill each second up to `burst`; 0 per second turns the limit off.
  RateLimiter(double perSecond, double burst);

  // Takes one token for `key`; false when its bucket is empty (answer 429).
  bool Allow(const std::string& key);
  // Same, at a given moment (tests).
  bool Allow(const std::string& key, std::chrono::steady_clock::time_point now);

  // Buckets kept at most, per shard; a full shard forgets the buckets that have refilled.
  static constexpr std::size_t MaxBucketsPerShard = 1 << 14;

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point last;
  };
  struct Shard {
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
  };
  static constexpr std::size_t ShardCount = 32;

  double perSecond_;
  double burst_;
  std::array<Shard, ShardCount> shards_;
};

}  // namespace volley::server
