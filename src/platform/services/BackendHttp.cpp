// BackendHttp: requests on one worker thread over a kept-alive connection, answers on the main
// thread, JSON to and from the backend's records.

// Index
//   worker       the thread, its queue, retries and session renewal
//   delivery     submit, DeliverPending
//   requests     login, user data, name, statistics, boards, time

#include "platform/services/BackendHttp.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <regex>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace volley::services {

using json = nlohmann::json;

namespace {

// Ticks (100 ns since 1 January of year 1) of the Unix epoch.
constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000LL;

// The name goes into the URL path unescaped, so only ASCII letters, digits and underscores pass, 1
// to 64 of them. "BestScore_2" passes; "a/b", "a?b" and the empty name do not, and the board
// requests then leave their path empty.
bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

// What came back: an HTTP status (0 when no answer came) and the body, or why nothing came.
struct HttpBackend::Reply {
  int status = 0;
  std::string body;
  std::string error;

  // Only 200 counts as success; another 2xx status is reported through onError like a failure.
  bool ok() const { return status == 200; }
  // The error text for the game's log: never the token or the request body.
  std::string describe() const {
    if (status == 0) return "backend: no answer (" + error + ")";
    std::string code;
    // Parsing with exceptions off gives a discarded value for a body that is not JSON, such as a
    // proxy's HTML page; that is no object, so the text then carries the status alone. A 401 with
    // {"error":"unauthorized"} reads "backend: HTTP 401 unauthorized".
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
      code = parsed["error"].get<std::string>();
    if (status == 409) return std::string(CloudConflictError) + ": another device saved a newer copy";
    return "backend: HTTP " + std::to_string(status) + (code.empty() ? "" : " " + code);
  }
};

// One request, shared by the queue and the closure that will deliver its answer. The request
// fields are filled in before submit() and not changed afterwards; the worker writes reply and
// then sets done, and the main thread reads reply only once done is true.
struct HttpBackend::Job {
  std::string method;  // "GET", "POST", "PUT"
  std::string path;
  std::string body;
  bool needsLogin = true;
  // Lets withRetries() send the request again. With status 0 the server may have carried the
  // request out and only the answer was lost, so set this only where a repeat changes nothing.
  bool idempotent = false;
  bool isLogin = false;  // a login: its token becomes the worker's on success
  std::string deviceId;  // of a login
  bool createAccount = true;
  Reply reply;
  // Atomic because answerWhenDone() polls it on the main thread without taking the worker's lock.
  std::atomic<bool> done{false};
};

// =================================================================================================
// worker
// =================================================================================================

class HttpBackend::Worker {
 public:
  explicit Worker(const Options& o) : options_(o), thread_([this] { run(); }) {}
  // Blocks until the thread has ended: a request already on the wire runs to its answer or
  // timeout, while jobs still queued are marked as failed without being sent.
  ~Worker() {
    {
      // stop_ changes under the lock so that the worker cannot test its wait condition, miss the
      // change and then sleep through the notification.
      const std::lock_guard<std::mutex> lock(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void push(std::shared_ptr<Job> job) {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      queue_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  // Blocks until `job` is done (DeliverPending).
  void wait(const Job& job) {
    std::unique_lock<std::mutex> lock(lock_);
    // The job must have been pushed first, or this never returns. A job that is already done
    // passes at once, since the condition is tested before sleeping.
    finished_.wait(lock, [&] { return job.done.load(); });
  }

 private:
  void run() {
    client_ = std::make_unique<httplib::Client>(options_.baseUrl);
    // The client takes seconds and microseconds apart: a timeout of 2500 ms becomes 2 s and 500000
    // µs.
    const int seconds = options_.timeoutMs / 1000;
    const int micros = (options_.timeoutMs % 1000) * 1000;
    client_->set_connection_timeout(seconds, micros);
    client_->set_read_timeout(seconds, micros);
    client_->set_write_timeout(seconds, micros);
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client_->enable_server_certificate_verification(options_.verifyCertificate);
#endif
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(lock_);
        // One job is taken at a time, so requests reach the server in the order they were pushed,
        // and a login queued before other requests has stored its token by the time they are sent.
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Ending only on an empty queue means that each job left at closing still gets a reply and
        // done, so nobody in wait() is left hanging.
        if (queue_.empty()) return;  // stopping, nothing left
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      // A closing backend answers what is left as failed at once rather than wait on the net.
      if (stopping())
        job->reply = Reply{0, {}, "the backend closed"};
      else
        carryOut(*job);
      {
        // Set under the lock although atomic: otherwise the change could fall between the test and
        // the sleep in wait(), and the notification would be lost. The reply must be complete
        // before this point.
        const std::lock_guard<std::mutex> lock(lock_);
        job->done = true;
      }
      finished_.notify_all();
    }
  }

  // Sends once, with no retry. Any method other than "GET" and "PUT" goes out as a POST. The token
  // is a parameter so that logins can pass an empty one.
  Reply send(const Job& job, const std::string& token) {
    httplib::Headers headers;
    if (job.needsLogin) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = job.method == "GET"   ? client_->Get(job.path.c_str(), headers)
                        : job.method == "PUT" ? client_->Put(job.path.c_str(), headers, job.body, "application/json")
                                              : client_->Post(job.path.c_str(), headers, job.body, "application/json");
    // No HTTP answer at all (refused connection, timeout, broken transfer) becomes status 0, which
    // withRetries() counts as worth another try.
    if (!r) return Reply{0, {}, httplib::to_string(r.error())};
    return Reply{r->status, r->body, {}};
  }

  // Takes the lock itself and the mutex is not recursive, so it must not be called with lock_
  // held.
  bool stopping() {
    const std::lock_guard<std::mutex> lock(lock_);
    return stop_;
  }

  // Runs on the worker thread without the lock: until done is set, the job's reply belongs to the
  // worker alone.
  void carryOut(Job& job) {
    // Request methods mark bad arguments by an empty path instead of calling onError themselves,
    // so a refusal reaches the caller later and in turn, like a server's answer.
    if (job.path.empty()) {
      job.reply = Reply{0, {}, "a request the client refused to send (bad name or range)"};
      return;
    }
    // A failed login leaves the token and device of the earlier one in place, so that session goes
    // on.
    if (job.isLogin) {
      job.reply = withRetries(job, [&] { return send(job, {}); });
      if (job.reply.ok()) {
        const json answer = json::parse(job.reply.body, nullptr, false);
        if (answer.is_object() && answer.value("token", std::string()).size() == 64) {
          token_ = answer["token"].get<std::string>();
          deviceId_ = job.deviceId;
        }
      }
      return;
    }
    // Before the first login the answer is made up here with no network traffic, in the server's
    // own form, so that describe() treats it like a real 401.
    if (job.needsLogin && token_.empty()) {
      job.reply = Reply{401, R"({"error":"unauthorized"})", {}};
      return;
    }
    job.reply = withRetries(job, [&] { return send(job, token_); });
    // An expired session is renewed once and the request sent once more. That holds for requests
    // that are not idempotent too, since a 401 means the server turned the first one away. If
    // renewal fails, the caller gets the original 401.
    if (job.reply.status == 401 && job.needsLogin && !deviceId_.empty() && renew()) job.reply = send(job, token_);
  }

  // A new session for the device of the last login (the old one expired or was revoked).
  bool renew() {
    // Sent directly rather than through the queue: this is the thread that empties the queue, so
    // waiting there for its own job would never end.
    Job login;
    login.method = "POST";
    login.path = "/v1/login";
    // "create" is false so that a renewal can never make a fresh, empty account for a device whose
    // account is gone.
    login.body = json{{"device_id", deviceId_}, {"create", false}}.dump();
    login.needsLogin = false;
    const Reply r = send(login, {});
    if (!r.ok()) return false;
    const json answer = json::parse(r.body, nullptr, false);
    if (!answer.is_object() || answer.value("token", std::string()).size() != 64) return false;
    token_ = answer["token"].get<std::string>();
    return true;
  }

  template <class Send>
  Reply withRetries(const Job& job, Send&& sendOnce) {
    Reply r = sendOnce();
    // The pause doubles after each try. With a first delay of 200 ms and 3 retries, the pauses are
    // 200, 400 and 800 ms and the request goes out at most 4 times.
    int delay = options_.firstRetryDelayMs;
    for (int attempt = 0; job.idempotent && attempt < options_.retries; ++attempt) {
      // No answer, 429 (too many requests) and 503 (unavailable) may pass with time. Other
      // statuses, such as 404 or 409, would come back the same and are returned at once.
      if (!(r.status == 0 || r.status == 429 || r.status == 503)) break;
      // Waits in small steps so that a closing backend does not hang on the pause.
      for (int waited = 0; waited < delay && !stopping(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // When closing, the last reply received is returned as it stands.
      if (stopping()) break;
      delay *= 2;
      r = sendOnce();
    }
    return r;
  }

  Options options_;
  // Guards queue_ and stop_, and is held while a job's done is set so that wait() cannot miss it.
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stop_ = false;
  // Worker thread only.
  std::unique_ptr<httplib::Client> client_;
  std::string token_;
  // The device of the last successful login, kept so that renew() can log in again without the
  // main thread.
  std::string deviceId_;
  // Must stay the last member: members are built in the order of declaration, and the thread
  // starts using the lock, queue and options as soon as it is built.
  std::thread thread_;
};

// =================================================================================================
// delivery
// =================================================================================================

namespace {

// The parameters are taken by value because the coroutine lives on for frames after the caller has
// returned; references would dangle.
engine::Routine answerWhenDone(std::weak_ptr<bool> alive, std::function<bool()> done, std::function<void()> deliver) {
  co_await engine::WaitFrames{1};  // never on the frame of the request
  engine::WaitUntil answered{[done] { return done(); }};
  co_await answered;
  // The answer's closure may hold a raw pointer to the backend, so once the backend is gone the
  // answer is dropped and neither callback runs.
  if (!alive.expired()) deliver();
}

}  // namespace

// The worker is given the member options_, as the parameter has been moved from by then; this
// needs options_ to be declared before worker_.
HttpBackend::HttpBackend(Options options) : options_(std::move(options)), worker_(std::make_unique<Worker>(options_)) {}

// Resetting alive_ silences the answers still waiting in engine routines; resetting worker_ then
// blocks until its thread has ended. Tasks left in pending_ are destroyed without being run.
HttpBackend::~HttpBackend() {
  alive_.reset();
  worker_.reset();
}

// Takes a scheme, a host name or bracketed IPv6 address, and an optional port. The whole text must
// match, so a path or even a trailing slash fails; the request paths bring their own leading
// slash.
bool HttpBackend::ValidBaseUrl(const std::string& url) {
  static const std::regex form(R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?|https?://\[[0-9A-Fa-f:]+\](:[0-9]{1,5})?)");
  return std::regex_match(url, form);
}

// Returns 0 for a key whose version is not known; UpdateUserData() sends null in that case, not 0.
int64_t HttpBackend::KnownVersion(const std::string& key) const {
  const auto it = versions_.find(key);
  return it == versions_.end() ? 0 : it->second;
}

// The request goes to the worker at once in either case; only the delivery of its answer depends
// on the engine. The closure shares ownership of the job, so the reply outlives the worker's own
// reference.
void HttpBackend::submit(std::shared_ptr<Job> job, std::function<void(const Reply&)> deliver) {
  worker_->push(job);
  auto finish = [job, deliver = std::move(deliver)] { deliver(job->reply); };
  engine::Engine* engine = engine::Engine::tryCurrent();
  if (!engine) {
    pending_.push_back([this, job, finish = std::move(finish)] {
      worker_->wait(*job);
      finish();
    });
    return;
  }
  engine->startRoutine(answerWhenDone(
      alive_, [job] { return job->done.load(); }, std::move(finish)));
}

// Blocks on each answer in turn. Requests that a callback makes with no engine running join the
// same queue and are also delivered before this returns.
void HttpBackend::DeliverPending() {
  const std::weak_ptr<bool> alive = alive_;
  while (!pending_.empty()) {
    // Taken out of the queue before it runs, because the callback may add to pending_ or destroy
    // the backend together with it.
    std::function<void()> next = std::move(pending_.front());
    pending_.pop_front();
    next();
    if (alive.expired()) return;  // an answer replaced the backend
  }
}

// =================================================================================================
// requests
// =================================================================================================

namespace {

// An empty callback is allowed, and the failure is then dropped.
void fail(const ErrorCallback& onError, const std::string& why) {
  if (onError) onError(why);
}

}  // namespace

void HttpBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback onSuccess,
                                    ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "POST";
  job->path = "/v1/login";
  job->body = json{{"device_id", deviceId}, {"create", createAccount}}.dump();
  job->needsLogin = false;
  job->idempotent = true;  // a second session for the same account is harmless
  job->isLogin = true;
  job->deviceId = deviceId;
  job->createAccount = createAccount;
  // An empty device id is refused by the worker and not sent.
  if (deviceId.empty()) job->path.clear();
  submit(job, [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.status == 404 ? "no account for this device" : r.describe());
    const json answer = json::parse(r.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("account_id") || !answer["account_id"].is_string())
      return fail(onError, "backend: a login answer without an account");
    LoginResult result;
    result.AccountId = answer["account_id"].get<std::string>();
    result.NewlyCreated = answer.value("created", false);
    // Versions belong to one account's data; kept across a change of account they would be sent
    // with the other account's writes. Logging in to the same account again keeps them.
    if (result.AccountId != accountId_) versions_.clear();
    accountId_ = result.AccountId;
    if (onSuccess) onSuccess(result);
  });
}

void HttpBackend::GetUserData(UserDataCallback onSuccess, ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "GET";
  job->path = "/v1/data";
  job->idempotent = true;
  submit(job, [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    const json answer = json::parse(r.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object())
      return fail(onError, "backend: a user-data answer that is not an object");
    UserData data;
    std::map<std::string, int64_t> versions;
    for (const auto& [key, item] : answer["data"].items()) {
      // A malformed item is skipped on its own, so one bad key does not cost the player the rest
      // of the data.
      if (!item.is_object() || !item.contains("value") || !item["value"].is_string()) continue;
      data[key] = item["value"].get<std::string>();
      if (item.contains("version") && item["version"].is_number_integer())
        versions[key] = item["version"].get<int64_t>();
    }
    // Replaced whole, not merged, so a key the server no longer lists loses its version. It
    // happens before the callback, so an update made from there already sends the new versions.
    versions_ = std::move(versions);
    if (onSuccess) onSuccess(data);
  });
}

void HttpBackend::UpdateUserData(UserDataUpdate update, DoneCallback onSuccess, ErrorCallback onError) {
  json set = json::object();
  json remove = json::array();
  // Versions are read when the update is made, not when it is sent: a second save of a key before
  // the first one's answer is delivered carries the same version as the first.
  const auto versioned = [this](const std::string& key) {
    const auto it = versions_.find(key);
    return it == versions_.end() ? json(nullptr) : json(it->second);
  };
  // An entry with no value is a removal, like a key in KeysToRemove.
  for (const auto& [key, value] : update.Data) {
    if (value)
      set[key] = {{"value", *value}, {"version", versioned(key)}};
    else
      remove.push_back({{"key", key}, {"version", versioned(key)}});
  }
  // A key named in both places goes out once, with Data deciding.
  for (const std::string& key : update.KeysToRemove)
    if (!update.Data.count(key)) remove.push_back({{"key", key}, {"version", versioned(key)}});
  // Gathered now because the list itself is moved into the request body below.
  std::vector<std::string> removed;
  for (const json& r : remove) removed.push_back(r["key"].get<std::string>());
  auto job = std::make_shared<Job>();
  job->method = "POST";
  job->path = "/v1/data";
  job->body = json{{"set", std::move(set)}, {"remove", std::move(remove)}}.dump();
  // Not marked idempotent, so a lost answer is reported instead of the write being repeated.
  submit(job, [this, removed = std::move(removed), onSuccess = std::move(onSuccess),
               onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    const json answer = json::parse(r.body, nullptr, false);
    // A removed key answers its tombstone's version: kept, so that writing the key again later
    // is checked against removals and writes from other devices like any other write.
    std::map<std::string, int64_t> answered;
    if (answer.is_object() && answer.contains("versions") && answer["versions"].is_object())
      for (const auto& [key, version] : answer["versions"].items())
        if (version.is_number_integer()) answered[key] = version.get<int64_t>();
    // A removed key the server gave no version for is forgotten, and its next write goes out with
    // null. A saved key works the other way: sent with version 7 and answered with 8, it is sent
    // with 8 next time.
    for (const std::string& key : removed)
      if (!answered.count(key)) versions_.erase(key);
    for (const auto& [key, version] : answered) versions_[key] = version;
    if (onSuccess) onSuccess();
  });
}

void HttpBackend::UpdateDisplayName(std::string name, DoneCallback onSuccess, ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "PUT";
  job->path = "/v1/name";
  // Invalid UTF-8 in the name is replaced with U+FFFD; by default dump() would throw on it.
  job->body = json{{"name", name}}.dump(-1, ' ', false, json::error_handler_t::replace);
  job->idempotent = true;
  submit(job, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    if (onSuccess) onSuccess();
  });
}

// Not marked idempotent: if the server applied the upload and only its answer was lost, a repeat
// would count the same values twice on a statistic that is summed.
void HttpBackend::UpdateStatistics(std::vector<StatisticValue> values, DoneCallback onSuccess, ErrorCallback onError) {
  json list = json::array();
  for (const StatisticValue& v : values) list.push_back({{"name", v.StatisticName}, {"value", v.Value}});
  auto job = std::make_shared<Job>();
  job->method = "POST";
  job->path = "/v1/statistics";
  job->body = json{{"statistics", std::move(list)}}.dump(-1, ' ', false, json::error_handler_t::replace);
  submit(job, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    if (onSuccess) onSuccess();
  });
}

namespace {

// Board entries from the server's JSON; false when the answer is not one.
bool readEntries(const std::string& body, std::vector<LeaderboardEntry>& out) {
  const json answer = json::parse(body, nullptr, false);
  if (!answer.is_object() || !answer.contains("entries") || !answer["entries"].is_array()) return false;
  for (const json& e : answer["entries"]) {
    // One entry that is not an object fails the whole board; entries already read stay in out, and
    // the callers discard them.
    if (!e.is_object()) return false;
    LeaderboardEntry entry;
    entry.Position = static_cast<int>(e.value("position", 0LL));
    entry.StatValue = static_cast<int32_t>(e.value("value", 0LL));
    // The conditional yields a temporary whose life the reference extends. An entry without a
    // profile reads as an empty object, so its id and name come out empty instead of failing the
    // board.
    const json& p = e.contains("profile") && e["profile"].is_object() ? e["profile"] : json::object();
    entry.Profile.PlayerId = p.value("account_id", std::string());
    entry.Profile.DisplayName = p.value("display_name", std::string());
    if (p.contains("statistics") && p["statistics"].is_array())
      for (const json& s : p["statistics"])
        if (s.is_object())
          entry.Profile.Statistics.push_back(
              {s.value("name", std::string()), static_cast<int32_t>(s.value("value", 0LL))});
    // One millisecond is 10,000 ticks of 100 ns, so 1000 ms after the Unix epoch adds 10,000,000
    // ticks to it. Without the field, LastLogin keeps its default.
    if (p.contains("last_login_ms") && p["last_login_ms"].is_number_integer())
      entry.Profile.LastLogin = UnixEpochTicks + p["last_login_ms"].get<int64_t>() * 10'000;
    if (p.contains("locations") && p["locations"].is_array())
      for (const json& l : p["locations"])
        if (l.is_string()) entry.Profile.Locations.push_back(l.get<std::string>());
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

void HttpBackend::GetLeaderboard(std::string statisticName, int startPosition, int maxResults,
                                 LeaderboardCallback onSuccess, ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "GET";
  job->idempotent = true;
  // "Kills" from 0 with 10 results asks for "/v1/leaderboards/Kills?start=0&count=10". Arguments
  // out of range leave the path empty, and carryOut() refuses the job.
  if (safeName(statisticName) && startPosition >= 0 && maxResults >= 1)
    job->path = "/v1/leaderboards/" + statisticName + "?start=" + std::to_string(startPosition) +
                "&count=" + std::to_string(maxResults);
  submit(job, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    std::vector<LeaderboardEntry> entries;
    if (!readEntries(r.body, entries)) return fail(onError, "backend: a board answer that is not one");
    if (onSuccess) onSuccess(entries);
  });
}

void HttpBackend::GetLeaderboardAroundPlayer(std::string statisticName, int maxResults, LeaderboardCallback onSuccess,
                                             ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "GET";
  job->idempotent = true;
  if (safeName(statisticName) && maxResults >= 1)
    job->path = "/v1/leaderboards/" + statisticName + "/around?count=" + std::to_string(maxResults);
  submit(job, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    std::vector<LeaderboardEntry> entries;
    if (!readEntries(r.body, entries)) return fail(onError, "backend: a board answer that is not one");
    if (onSuccess) onSuccess(entries);
  });
}

void HttpBackend::GetTime(TimeCallback onSuccess, ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->method = "GET";
  job->path = "/v1/time";
  // No token is needed, so the time can be had before the first login and with an expired session.
  job->needsLogin = false;
  job->idempotent = true;
  submit(job, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Reply& r) {
    if (!r.ok()) return fail(onError, r.describe());
    const json answer = json::parse(r.body, nullptr, false);
    // The value is passed on as ticks with no conversion, so a fraction or a text is refused
    // rather than rounded or parsed.
    if (!answer.is_object() || !answer.contains("ticks") || !answer["ticks"].is_number_integer())
      return fail(onError, "backend: a time answer without the time");
    if (onSuccess) onSuccess(answer["ticks"].get<Ticks>());
  });
}

}  // namespace volley::services
