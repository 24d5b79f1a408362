// ServerTestSupport: a volley-server process on its own fresh database of the throwaway cluster
// (scripts/pg-cluster.sh), and small HTTP helpers. Tests skip when no cluster was made.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace volley::servertest {

using json = nlohmann::json;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The cluster's folder: $VOLLEY_TEST_PG_DIR, else the one CTest's fixture made.
inline std::string clusterDir() {
  if (const char* d = std::getenv("VOLLEY_TEST_PG_DIR"); d && *d) return d;
  return VOLLEY_TEST_PG_FIXTURE_DIR;
}

// The admin URL of the cluster (database "volley"), or empty when there is none.
inline std::string clusterUrl(const std::string& dir = clusterDir()) { return readFile(dir + "/url"); }

inline std::string withDatabase(const std::string& url, const std::string& name) {
  return url.substr(0, url.rfind('/') + 1) + name;
}

// A volley-server child process. Its log goes to a file the test can read.
class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() {
    Kill();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Starts `volley-server serve` on a free port; false when it did not come up.
  bool Start(const std::string& dbUrl, const std::vector<std::string>& extra = {}) {
    char pattern[] = "/tmp/volley-server-test.XXXXXX";
    if (folder_.empty()) folder_ = mkdtemp(pattern);
    const std::string portFile = folder_ + "/port";
    std::remove(portFile.c_str());
    logFile_ = folder_ + "/server.log";
    // No caches: a test sees every change at once.
    std::vector<std::string> args = {
        VOLLEY_SERVER_BINARY,      "serve", "--port",           "0", "--port-file", portFile,
        "--session-cache-seconds", "0",     "--board-cache-ms", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      setenv("VOLLEY_DB_URL", dbUrl.c_str(), 1);
      setenv("LSAN_OPTIONS", "suppressions=" VOLLEY_LSAN_SUPPRESSIONS, 1);
      FILE* log = std::fopen(logFile_.c_str(), "a");
      if (log) {
        dup2(fileno(log), 1);
        dup2(fileno(log), 2);
      }
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    for (int i = 0; i < 600; ++i) {
      const std::string port = readFile(portFile);
      if (!port.empty()) {
        port_ = std::stoi(port);
        return true;
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // SIGTERM, then the exit status (-1 when it had to be killed).
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Kill();
    return -1;
  }

  // SIGSTOP: the process holds its connections and answers nothing until killed.
  void Pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Log() const { return readFile(logFile_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string folder_;
  std::string logFile_;
};

// A fresh database on the cluster, dropped at the end.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(std::string adminUrl) : admin_(std::move(adminUrl)) {
    std::random_device rd;
    name_ = "t" + std::to_string(rd()) + std::to_string(getpid());
    pqxx::connection c(admin_);
    pqxx::nontransaction(c).exec("CREATE DATABASE " + name_);
  }
  ~ScratchDatabase() {
    try {
      pqxx::connection c(admin_);
      pqxx::nontransaction(c).exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
  std::string Url() const { return withDatabase(admin_, name_); }

 private:
  std::string admin_;
  std::string name_;
};

struct Answer {
  int status = 0;
  json body;
};

// HTTP helpers over one kept-alive connection.
class Api {
 public:
  explicit Api(const std::string& url) : client_(url) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(10);
  }

  Answer call(const std::string& method, const std::string& path, const std::string& body = {},
              const std::string& token = {}) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result r = method == "GET"   ? client_.Get(path.c_str(), headers)
                        : method == "PUT" ? client_.Put(path.c_str(), headers, body, "application/json")
                                          : client_.Post(path.c_str(), headers, body, "application/json");
    if (!r) return {};
    return {r->status, json::parse(r->body, nullptr, false)};
  }
  Answer get(const std::string& path, const std::string& token = {}) { return call("GET", path, {}, token); }
  Answer post(const std::string& path, const json& body, const std::string& token = {}) {
    return call("POST", path, body.dump(), token);
  }

  struct Login {
    std::string token;
    std::string accountId;
  };
  Login login(const std::string& device) {
    const Answer a = post("/v1/login", {{"device_id", device}});
    if (a.status != 200) return {};
    return {a.body["token"].get<std::string>(), a.body["account_id"].get<std::string>()};
  }

 private:
  httplib::Client client_;
};

// A test with a server of its own on a scratch database; skipped without a cluster.
class ServerTest : public ::testing::Test {
 protected:
  virtual std::vector<std::string> serverArgs() const { return {"--rate-token", "0,0", "--rate-address", "0,0"}; }

  void SetUp() override {
    const std::string admin = clusterUrl();
    if (admin.empty())
      GTEST_SKIP() << "no PostgreSQL cluster: scripts/pg-cluster.sh found no PostgreSQL binaries (install postgresql)";
    db = std::make_unique<ScratchDatabase>(admin);
    ASSERT_TRUE(server.Start(db->Url(), serverArgs())) << server.Log();
    api = std::make_unique<Api>(server.Url());
  }
  void TearDown() override {
    api.reset();
    server.Stop();
  }

  // Runs SQL on the server's database (for what no client may do: expiring a session).
  pqxx::result sql(const std::string& statement) {
    pqxx::connection c(db->Url());
    pqxx::work w(c);
    pqxx::result r = w.exec(statement);
    w.commit();
    return r;
  }

  std::unique_ptr<ScratchDatabase> db;
  ServerProcess server;
  std::unique_ptr<Api> api;
};

}  // namespace volley::servertest
