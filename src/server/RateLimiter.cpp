// RateLimiter: sharded token buckets; a bucket refills continuously.
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace volley::server {

// Decides per key whether a request may pass. The key's hash picks a shard, and that shard's mutex
// covers both the purge and the bucket update, so keys in different shards don't wait for each
// other. Burst is raised to at least 1, since a smaller bucket could never hold the whole token a
// request costs.
RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& key) { return Allow(key, std::chrono::steady_clock::now()); }

bool RateLimiter::Allow(const std::string& key, std::chrono::steady_clock::time_point now) {
  if (perSecond_ <= 0) return true;
  Shard& shard = shards_[std::hash<std::string>{}(key) % ShardCount];
  const std::lock_guard<std::mutex> lock(shard.lock);
  const auto refilled = [&](const Bucket& b) {
    const double seconds = std::chrono::duration<double>(now - b.last).count();
    // With 20 per second and a burst of 60, an empty bucket holds 5 tokens after 250 ms.
    return std::min(burst_, b.tokens + seconds * perSecond_);
  };
  if (shard.buckets.size() >= MaxBucketsPerShard) {
    // Full buckets carry no state worth keeping: a new bucket starts full as well.
    std::erase_if(shard.buckets, [&](const auto& entry) { return refilled(entry.second) >= burst_; });
  }
  auto [it, inserted] = shard.buckets.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!inserted) {
    bucket.tokens = refilled(bucket);
    bucket.last = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace volley::server
