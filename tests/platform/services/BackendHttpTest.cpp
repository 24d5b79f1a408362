// The HTTP backend without a server: what a game offline sees, and the addresses it accepts.
#include "platform/services/BackendHttp.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/BackendChoice.h"
#include "platform/engine/Engine.h"
#include "platform/services/BackendService.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley::services {
namespace {

// A loopback port nothing listens on (bound, then closed).
int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the kernel to pick a free one. getsockname
  // then reads back the port it picked.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  // The port is stored in network byte order, so it is converted before it goes into the URL text.
  return ntohs(a.sin_port);
}

// Four requests are sent before the first frame, and each must end in its error callback. The
// checks by index rely on the answers arriving in request order: login, data, stats, board.
TEST(BackendHttp, WithNoServerEveryRequestFailsOnALaterFrameAndNoLoginIsActive) {
  engine::Engine engine;
  HttpBackend::Options o;
  o.baseUrl = "http://127.0.0.1:" + std::to_string(closedPort());
  o.timeoutMs = 500;
  o.retries = 2;
  o.firstRetryDelayMs = 10;
  HttpBackend backend(o);
  std::vector<std::string> errors;
  backend.LoginWithDeviceId(
      "device", true, [](const LoginResult&) { FAIL() << "no server, no login"; },
      [&](const std::string& e) { errors.push_back("login: " + e); });
  backend.GetUserData([](const UserData&) { FAIL(); }, [&](const std::string& e) { errors.push_back("data: " + e); });
  backend.UpdateStatistics(
      {{"Kills", 1}}, [] { FAIL(); }, [&](const std::string& e) { errors.push_back("stats: " + e); });
  // The space and semicolon make this a name the client refuses, so the expected text differs from
  // that of a server that cannot be reached.
  backend.GetLeaderboard("Kills; DROP", 0, 20, {}, [&](const std::string& e) { errors.push_back("board: " + e); });
  engine.runFrame(1.0f / 60);
  EXPECT_TRUE(errors.empty()) << "answers never come on the frame of the request";
  // Up to 3000 frames with at least 1 ms between them give the login about three seconds to run
  // out of retries. The loop stops early at the fourth error.
  for (int i = 0; i < 3000 && errors.size() < 4; ++i) {
    engine.runFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(errors.size(), 4u);
  // rfind with position 0 matches only at the start, so this is a prefix test and the rest of the
  // message may vary.
  EXPECT_EQ(errors[0].rfind("login: backend: no answer", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "data: backend: HTTP 401 unauthorized") << "nothing is sent without a login";
  EXPECT_EQ(errors[3].rfind("board: backend: no answer (a request the client refused", 0), 0u) << errors[3];
  EXPECT_FALSE(backend.IsClientLoggedIn());
  EXPECT_EQ(backend.AccountId(), "");
}

// An accepted address is http or https, a host and an optional port. A path, a query, a space, an
// empty host or a missing scheme each make it invalid.
TEST(BackendHttp, OnlyPlainServerAddressesAreAccepted) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080", true},
      {"https://play.example.org", true},
      {"http://[::1]:9000", true},
      {"ftp://host", false},
      {"http://", false},
      {"http://host/path", false},
      {"http://host:80?x=1", false},
      {"http://ho st", false},
      {"127.0.0.1:8080", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(HttpBackend::ValidBaseUrl(url), ok) << url;
}

TEST(BackendHttp, ThePreferenceChoosesTheServerAndAMalformedOneKeepsTheEmbeddedBackend) {
  storage::PlayerPrefs::OpenInMemory();
  app::SetBackendUrlFromCommandLine("");
  EXPECT_EQ(app::InstallChosenBackend(), "") << "no choice: the embedded default";
  storage::PlayerPrefs::SetString(app::BackendUrlPreference, "not a url");
  EXPECT_EQ(app::InstallChosenBackend(), "");
  // The trailing slash is accepted here and dropped from the address that InstallChosenBackend
  // returns.
  storage::PlayerPrefs::SetString(app::BackendUrlPreference, "http://127.0.0.1:1/");
  EXPECT_EQ(app::InstallChosenBackend(), "http://127.0.0.1:1");
  EXPECT_NE(dynamic_cast<HttpBackend*>(&BackendService::Get()), nullptr);
  app::SetBackendUrlFromCommandLine("http://127.0.0.1:2");
  EXPECT_EQ(app::InstallChosenBackend(), "http://127.0.0.1:2") << "--backend wins over the preference";
  // The command-line choice and the installed backend outlive this test, so both are put back
  // before the preferences close.
  app::SetBackendUrlFromCommandLine("");
  BackendService::Reset();
  storage::PlayerPrefs::Close();
}

}  // namespace
}  // namespace volley::services
