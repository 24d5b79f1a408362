// volley-server's API against a real PostgreSQL: login, data with versions, names, statistics,
// boards, time and health, and what each refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/ServerTestSupport.h"

namespace volley::servertest {
namespace {

using ApiTest = ServerTest;

TEST_F(ApiTest, LoginByDeviceCreatesTheAccountOnceAndAnswersAFreshOpaqueToken) {
  const Answer first = api->post("/v1/login", {{"device_id", "device-a"}});
  // The status is asserted before the body is read: first is const, and nlohmann's const
  // operator[] is undefined for a missing key, such as created in a refusal.
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(first.body["created"].get<bool>());
  const std::string token = first.body["token"].get<std::string>();
  // 64 lowercase hexadecimal digits carry 256 bits; find_first_not_of answers npos when no other
  // character occurs.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

  const Answer again = api->post("/v1/login", {{"device_id", "device-a"}});
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.body["created"].get<bool>());
  EXPECT_EQ(again.body["account_id"], first.body["account_id"]);
  EXPECT_NE(again.body["token"], first.body["token"]);
  EXPECT_EQ(api->get("/v1/data", token).status, 200) << "the earlier session stays valid";

  // With create set to false an unknown device gets 404 instead of a new account.
  EXPECT_EQ(api->post("/v1/login", {{"device_id", "device-b"}, {"create", false}}).status, 404);
  // Neither the token nor the device id is stored or logged in the clear.
  EXPECT_EQ(sql("SELECT count(*) FROM sessions WHERE token_hash = '" + token + "'")[0][0].as<int>(), 0);
  EXPECT_EQ(sql("SELECT count(*) FROM accounts WHERE device_hash LIKE '%device-a%'")[0][0].as<int>(), 0);
  const std::string log = server.Log();
  EXPECT_EQ(log.find(token), std::string::npos);
  EXPECT_EQ(log.find("device-a"), std::string::npos);
}

TEST_F(ApiTest, DataKeysCarryVersionsAndAnOlderVersionIsRefusedWith409) {
  const auto me = api->login("dev");
  Answer a =
      api->post("/v1/data", {{"set", {{"NewBalance", {{"value", "one"}}}, {"Equipment", {{"value", "e"}}}}}}, me.token);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body["versions"]["NewBalance"], 1);

  // The version sent is the one the client last read, not the one it wants: sending 1 while 1 is
  // stored passes and stores 2.
  a = api->post("/v1/data", {{"set", {{"NewBalance", {{"value", "two"}, {"version", 1}}}}}}, me.token);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body["versions"]["NewBalance"], 2);

  // A second device still holding version 1 would overwrite newer progress.
  a = api->post("/v1/data",
                {{"set", {{"NewBalance", {{"value", "stale"}, {"version", 1}}}, {"Equipment", {{"value", "x"}}}}}},
                me.token);
  // The request also sets Equipment without a version, which alone would be accepted. One stale
  // key refuses the whole request, so Equipment still holds "e" below.
  EXPECT_EQ(a.status, 409);
  EXPECT_EQ(a.body["key"], "NewBalance");
  EXPECT_EQ(a.body["version"], 2);
  EXPECT_EQ(api->post("/v1/data", {{"remove", {{{"key", "NewBalance"}, {"version", 1}}}}}, me.token).status, 409);

  Answer d = api->get("/v1/data", me.token);
  EXPECT_EQ(d.body["data"]["NewBalance"]["value"], "two") << "a refused save changes nothing";
  EXPECT_EQ(d.body["data"]["Equipment"]["value"], "e");

  // Bare strings in remove carry no version and are not checked, and a key that was never stored
  // does not fail the request.
  ASSERT_EQ(api->post("/v1/data", {{"remove", {"Equipment", "NeverThere"}}}, me.token).status, 200);
  d = api->get("/v1/data", me.token);
  EXPECT_FALSE(d.body["data"].contains("Equipment"));
  EXPECT_EQ(d.body["data"].size(), 1u);
}

TEST_F(ApiTest, ARemovalKeepsItsVersionSoAnOlderWriteIsRefused) {
  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/data", {{"set", {{"k", {{"value", "one"}}}}}}, me.token).status, 200);
  // Device A removes the key it read at version 1; device B still holds version 1.
  Answer a = api->post("/v1/data", {{"remove", {{{"key", "k"}, {"version", 1}}}}}, me.token);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body["versions"]["k"], 2) << "the removal answers its version";
  EXPECT_FALSE(api->get("/v1/data", me.token).body["data"].contains("k"));

  a = api->post("/v1/data", {{"set", {{"k", {{"value", "stale"}, {"version", 1}}}}}}, me.token);
  EXPECT_EQ(a.status, 409) << "a write from before the removal would bring the key back";
  EXPECT_EQ(a.body["version"], 2);
  EXPECT_EQ(api->post("/v1/data", {{"remove", {{{"key", "k"}, {"version", 1}}}}}, me.token).status, 409);
  EXPECT_FALSE(api->get("/v1/data", me.token).body["data"].contains("k"));

  // Version 2 is that of the removal itself, so a client that has seen it may write the key again:
  // 1 written, 2 removed, 3 written.
  a = api->post("/v1/data", {{"set", {{"k", {{"value", "again"}, {"version", 2}}}}}}, me.token);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body["versions"]["k"], 3) << "the version goes on from the removal";
  EXPECT_EQ(api->get("/v1/data", me.token).body["data"]["k"]["value"], "again");
}

TEST_F(ApiTest, RemovedKeysDoNotCountTowardsTheKeyLimitAndStayBounded) {
  const auto me = api->login("dev");
  // The limit is 64 keys; 32 a request. Removing and writing new keys again and again must
  // neither refuse the live ones nor keep every removed key for ever.
  for (int round = 0; round < 6; ++round) {
    // Names differ from round to round, r0k0 to r5k31, so 6 * 32 = 192 different keys pass through
    // one account while at most 32 are live at a time.
    json set = json::object();
    for (int i = 0; i < 32; ++i) set["r" + std::to_string(round) + "k" + std::to_string(i)] = {{"value", "v"}};
    ASSERT_EQ(api->post("/v1/data", {{"set", set}}, me.token).status, 200) << "round " << round;
    json remove = json::array();
    for (auto& [key, item] : set.items()) remove.push_back(key);
    ASSERT_EQ(api->post("/v1/data", {{"remove", remove}}, me.token).status, 200) << "round " << round;
  }
  EXPECT_EQ(api->get("/v1/data", me.token).body["data"].size(), 0u);
  // The rows are counted in the table because the API does not show removed keys. Keeping them all
  // would leave 192 rows.
  EXPECT_LE(sql("SELECT count(*) FROM user_data")[0][0].as<int>(), 64);
}

TEST_F(ApiTest, BadRequestsAreRefusedAndChangeNothing) {
  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/data", {{"set", {{"k", {{"value", "kept"}}}}}}, me.token).status, 200);
  ASSERT_EQ(api->call("PUT", "/v1/name", json{{"name", "Keeper"}}.dump(), me.token).status, 200);
  json many = json::object();
  for (int i = 0; i < 30; ++i) many["key" + std::to_string(i)] = {{"value", "v"}};
  json tooManyPerRequest = json::object();
  for (int i = 0; i < 33; ++i) tooManyPerRequest["k" + std::to_string(i)] = {{"value", "v"}};

  // One refused request: what labels a failure message, the next three members make up the call
  // and status is the expected answer.
  struct Case {
    const char* what;
    std::string method, path, body;
    int status;
  };
  // The oversized body is 300 * 1024 = 307200 spaces, which is no JSON at all, so its 413 rather
  // than 400 shows that the size is judged before the parsing. An unknown name gives 404 in a
  // board's path but 400 in an uploaded body.
  const std::vector<Case> cases = {
      {"malformed JSON", "POST", "/v1/data", "{\"set\": {", 400},
      {"not an object", "POST", "/v1/data", "[1,2]", 400},
      {"wrong member type", "POST", "/v1/data", R"({"set": {"k": {"value": 5}}})", 400},
      {"empty key", "POST", "/v1/data", R"({"set": {"": {"value": "v"}}})", 400},
      {"key too long", "POST", "/v1/data", json{{"set", {{std::string(65, 'k'), {{"value", "v"}}}}}}.dump(), 400},
      {"value too long", "POST", "/v1/data", json{{"set", {{"k", {{"value", std::string(16385, 'v')}}}}}}.dump(), 400},
      {"NUL in a value", "POST", "/v1/data", R"({"set": {"k": {"value": "a\u0000b"}}})", 400},
      {"too many keys in one request", "POST", "/v1/data", json{{"set", tooManyPerRequest}}.dump(), 400},
      {"body too large", "POST", "/v1/data", std::string(300 * 1024, ' '), 413},
      {"empty name", "PUT", "/v1/name", R"({"name": ""})", 400},
      {"name of 26 characters", "PUT", "/v1/name", json{{"name", std::string(26, 'n')}}.dump(), 400},
      {"control character in a name", "PUT", "/v1/name", R"({"name": "a\nb"})", 400},
      {"unknown statistic", "POST", "/v1/statistics", R"({"statistics": [{"name": "Gold", "value": 1}]})", 400},
      {"negative statistic", "POST", "/v1/statistics", R"({"statistics": [{"name": "Kills", "value": -1}]})", 400},
      {"statistic too big", "POST", "/v1/statistics", R"({"statistics": [{"name": "Kills", "value": 1000000001}]})",
       400},
      {"statistic not a number", "POST", "/v1/statistics", R"({"statistics": [{"name": "Kills", "value": "9"}]})", 400},
      {"board count too big", "GET", "/v1/leaderboards/Kills?count=101", "", 400},
      {"board start negative", "GET", "/v1/leaderboards/Kills?start=-1", "", 400},
      {"unknown period", "GET", "/v1/leaderboards/Kills?period=monthly", "", 400},
      {"unknown board", "GET", "/v1/leaderboards/Gold", "", 404},
  };
  for (const Case& c : cases) {
    const Answer a = api->call(c.method, c.path, c.body, me.token);
    EXPECT_EQ(a.status, c.status) << c.what;
    EXPECT_TRUE(a.body.is_object() && a.body.contains("error")) << c.what << ": a clear error answer";
  }
  // The per-account key limit counts what is stored: 30 + 30 + 30 > 64.
  ASSERT_EQ(api->post("/v1/data", {{"set", many}}, me.token).status, 200);
  json more = json::object();
  for (int i = 0; i < 30; ++i) more["other" + std::to_string(i)] = {{"value", "v"}};
  ASSERT_EQ(api->post("/v1/data", {{"set", more}}, me.token).status, 200);
  // k, the 30 of many and the 30 of more make 61 stored keys. Five new ones would make 66, above
  // the limit of 64, though five are well within what one request may set.
  json oneTooMany = json::object();
  for (int i = 0; i < 5; ++i) oneTooMany["last" + std::to_string(i)] = {{"value", "v"}};
  EXPECT_EQ(api->post("/v1/data", {{"set", oneTooMany}}, me.token).status, 400);

  const Answer d = api->get("/v1/data", me.token);
  EXPECT_EQ(d.body["data"]["k"]["value"], "kept");
  // Version 1 shows that k was written once, as another accepted write would have raised it. The
  // size of 61 shows that none of the last five was stored, not even the three that would have
  // fitted.
  EXPECT_EQ(d.body["data"]["k"]["version"], 1);
  EXPECT_EQ(d.body["data"].size(), 61u);
  EXPECT_EQ(sql("SELECT display_name FROM accounts")[0][0].as<std::string>(), "Keeper");
  EXPECT_EQ(sql("SELECT count(*) FROM stats")[0][0].as<int>(), 0);
}

TEST_F(ApiTest, MissingWrongOrExpiredTokensGet401OnEveryPlayerEndpoint) {
  const auto me = api->login("dev");
  ASSERT_EQ(api->post("/v1/data", {{"set", {{"k", {{"value", "mine"}}}}}}, me.token).status, 200);
  // A second login on the same device opens a second session, so this one can be expired while
  // me.token goes on working for the check at the end.
  const auto expired = api->login("dev");
  // The session is found by the token's hash, since the token itself is not stored. Moving
  // expires_at back by a second ends it without waiting.
  sql("UPDATE sessions SET expires_at = now() - interval '1 second' WHERE token_hash = encode(sha256('" +
      expired.token + "'::bytea), 'hex')");
  // Right in length and alphabet but not a token from a login, so a check of the form alone would
  // let it through.
  const std::string wrong(64, 'a');
  const std::vector<std::pair<std::string, std::string>> endpoints = {
      {"GET", "/v1/data"},
      {"POST", "/v1/data"},
      {"PUT", "/v1/name"},
      {"POST", "/v1/statistics"},
      {"GET", "/v1/leaderboards/Kills"},
      {"GET", "/v1/leaderboards/Kills/around"},
  };
  // One body serves all the endpoints: it has the members for data, name and statistics, so a
  // missing token check would let a proper write through and "theirs" would show up at the end.
  const std::string body = R"({"set": {"k": {"value": "theirs"}}, "name": "x", "statistics": []})";
  for (const auto& [method, path] : endpoints) {
    for (const std::string& token : {std::string(), wrong, expired.token, std::string("not-hex")}) {
      const Answer a = api->call(method, path, body, token);
      EXPECT_EQ(a.status, 401) << method << " " << path << " with token '" << token.substr(0, 8) << "'";
    }
  }
  EXPECT_EQ(api->get("/v1/data", me.token).body["data"]["k"]["value"], "mine");
}

TEST_F(ApiTest, APlayerReachesOnlyTheirOwnData) {
  const auto a = api->login("device-a");
  const auto b = api->login("device-b");
  ASSERT_EQ(api->post("/v1/data", {{"set", {{"NewBalance", {{"value", "a's"}}}}}}, a.token).status, 200);
  ASSERT_EQ(api->post("/v1/data", {{"set", {{"NewBalance", {{"value", "b's"}}}}}}, b.token).status, 200);
  // No route names an account: whatever the body says, a token works on its own player.
  ASSERT_EQ(
      api->post("/v1/data", {{"account_id", b.accountId}, {"set", {{"NewBalance", {{"value", "from a"}}}}}}, a.token)
          .status,
      200);
  // The account_id in the body is ignored: the write above and this removal both act on a's own
  // key. That leaves a with nothing, so the query below would return b's one key if its account_id
  // parameter counted.
  ASSERT_EQ(api->post("/v1/data", {{"account_id", b.accountId}, {"remove", {"NewBalance"}}}, a.token).status, 200);
  EXPECT_EQ(api->get("/v1/data", b.token).body["data"]["NewBalance"]["value"], "b's");
  EXPECT_EQ(api->get("/v1/data?account_id=" + b.accountId, a.token).body["data"].size(), 0u);

  // Only a gets a Kills value. Positions count from 0, so a stands at 0 and b at 1.
  ASSERT_EQ(api->post("/v1/statistics", {{"statistics", {{{"name", "Kills"}, {"value", 3}}}}}, a.token).status, 200);
  const Answer around = api->get("/v1/leaderboards/Kills/around?count=1", b.token);
  ASSERT_EQ(around.body["entries"].size(), 1u);
  EXPECT_EQ(around.body["entries"][0]["profile"]["account_id"], b.accountId);
  EXPECT_EQ(around.body["entries"][0]["position"], 1) << "b has no value: after a";
}

TEST_F(ApiTest, InjectionStringsAreStoredAndReturnedVerbatim) {
  const auto me = api->login("'; DROP TABLE accounts; --");
  ASSERT_FALSE(me.token.empty());
  const std::vector<std::string> texts = {
      "'; DROP TABLE accounts; --", "\" OR 1=1 --", "Robert'); DELETE FROM user_data;--",
      "$1 $2 %s %n {{}}",           "\\x00\\'",     "日本語 🎯 ᚠ",
      "<script>alert(1)</script>",
  };
  json set = json::object();
  // Each text is a key and also the value of another: key 0 holds text 1, and the last key, 6,
  // wraps round to text 0. That tries all seven in both places.
  for (size_t i = 0; i < texts.size(); ++i) set[texts[i]] = {{"value", texts[(i + 1) % texts.size()]}};
  ASSERT_EQ(api->post("/v1/data", {{"set", set}}, me.token).status, 200);
  const Answer d = api->get("/v1/data", me.token);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(d.body["data"][texts[i]]["value"], texts[(i + 1) % texts.size()]) << texts[i];

  // The name has 24 characters, below the 26 refused elsewhere, so it is stored whole and comes
  // back through the board's profile.
  ASSERT_EQ(api->call("PUT", "/v1/name", json{{"name", "x'); DROP TABLE stats;--"}}.dump(), me.token).status, 200);
  ASSERT_EQ(api->post("/v1/statistics", {{"statistics", {{{"name", "Kills"}, {"value", 1}}}}}, me.token).status, 200);
  const Answer top = api->get("/v1/leaderboards/Kills", me.token);
  EXPECT_EQ(top.body["entries"][0]["profile"]["display_name"], "x'); DROP TABLE stats;--");
  EXPECT_EQ(sql("SELECT count(*) FROM accounts")[0][0].as<int>(), 1);
}

TEST_F(ApiTest, TimeAndHealthAnswerWithoutALogin) {
  const auto before = std::chrono::system_clock::now();
  const Answer t = api->get("/v1/time");
  ASSERT_EQ(t.status, 200);
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(before.time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(t.body["unix_ms"].get<long long>()), static_cast<double>(ms), 5000.0);
  // 10'000 ticks make one millisecond. With the fixed offset between the two scales taken off,
  // what remains is the part of a millisecond that unix_ms drops, 0 to 9999 ticks, provided both
  // come from one clock reading.
  const long long sub =
      t.body["ticks"].get<long long>() - 621'355'968'000'000'000LL - t.body["unix_ms"].get<long long>() * 10'000;
  EXPECT_TRUE(sub >= 0 && sub < 10'000) << "ticks and milliseconds tell the same moment";
  EXPECT_EQ(api->get("/v1/health").body["status"], "ok");
  EXPECT_EQ(api->get("/v1/nothing").status, 404);
}

TEST_F(ApiTest, MigrateAloneIsIdempotentAndTermStopsCleanly) {
  for (int run = 0; run < 2; ++run) {
    // The URL goes in through the environment, in single quotes so that the shell leaves
    // characters such as & or ? alone.
    const std::string command =
        std::string("VOLLEY_DB_URL='") + db->Url() + "' " + VOLLEY_SERVER_BINARY + " migrate > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  // Every migration once, none skipped.
  const pqxx::result applied = sql("SELECT count(*), min(version), max(version) FROM schema_migrations");
  EXPECT_EQ(applied[0][1].as<int>(), 1);
  // Versions from 1 without a gap have a count equal to the highest: 1 to 6 gives 6 and 6, while a
  // missing 4 would give 5 and 6.
  EXPECT_EQ(applied[0][0].as<int>(), applied[0][2].as<int>());
  EXPECT_GE(applied[0][2].as<int>(), 6);
  // Stop has to come before Log, or the lines about stopping could not be there yet.
  EXPECT_EQ(server.Stop(), 0);
  const std::string log = server.Log();
  EXPECT_NE(log.find("\"event\":\"stopping\""), std::string::npos);
  EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos);
  // Every line is one JSON object.
  std::istringstream lines(log);
  // With false for exceptions, parse answers a discarded value instead of throwing, so a bad line
  // is reported and the loop goes on.
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
}

// Runs the server with limits low enough for a short loop to reach. In each pair the first number
// is the refill per second and the second is how many may be sent at once.
class RateLimitTest : public ServerTest {
 protected:
  std::vector<std::string> serverArgs() const override { return {"--rate-token", "1,5", "--rate-address", "2,20"}; }
};

TEST_F(RateLimitTest, ABurstBeyondTheLimitsGets429AndChangesNothing) {
  const auto me = api->login("dev");
  int refused = 0;
  // Five writes use up the session's allowance. The loop may last long enough to gain one more, so
  // at least four refusals are asked for and not exactly five.
  for (int i = 0; i < 10; ++i) {
    const Answer a = api->post("/v1/data", {{"set", {{"k", {{"value", std::to_string(i)}}}}}}, me.token);
    if (a.status == 429)
      ++refused;
    else
      EXPECT_EQ(a.status, 200);
  }
  EXPECT_GE(refused, 4) << "a session may send 5 at once, then 1 a second";
  int addressRefused = 0;
  // These requests carry no token, so they test the address limit alone. 30 against an allowance
  // of 20 means 10 refusals if no time passes; asking for 5 leaves room for the refill.
  for (int i = 0; i < 30; ++i)
    if (api->get("/v1/time").status == 429) ++addressRefused;
  EXPECT_GE(addressRefused, 5) << "one address may send 20 at once";
  // 1.1 seconds give the session one request back and the address two, enough for the read that
  // follows.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const Answer d = api->get("/v1/data", me.token);
  ASSERT_EQ(d.status, 200);
  // The writes send no version, so none is refused as stale, and each accepted one raises the
  // version by 1: five refusals leave version 5.
  EXPECT_EQ(d.body["data"]["k"]["version"], 10 - refused) << "only the accepted writes were made";
}

}  // namespace
}  // namespace volley::servertest

namespace volley::servertest {
namespace {

// A self-signed certificate for "localhost", made for the test.
class TlsTest : public ServerTest {
 protected:
  std::vector<std::string> serverArgs() const override {
    return {"--cert", folder + "/cert.pem", "--key", folder + "/key.pem", "--rate-token",
            "0,0",    "--rate-address",     "0,0"};
  }
  // The folder and both files are made before ServerTest::SetUp, because serverArgs builds the
  // server's certificate and key paths from folder.
  void SetUp() override {
    char pattern[] = "/tmp/volley-tls.XXXXXX";
    folder = mkdtemp(pattern);
    // -nodes leaves the key without a passphrase, so it can be loaded unattended. The common name
    // is localhost, the host that the client connects to and verifies.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 -keyout " +
                                folder + "/key.pem -out " + folder + "/cert.pem > /dev/null 2>&1";
    // GTEST_SKIP returns from SetUp, so the base SetUp does not run; gtest still calls TearDown,
    // which removes the folder.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "the openssl command is not there to make a certificate";
    ServerTest::SetUp();
  }
  void TearDown() override {
    ServerTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

TEST_F(TlsTest, WithACertificateAndKeyTheServerSpeaksOnlyHttps) {
  httplib::SSLClient tls("localhost", server.Port());
  // A self-signed certificate is its own issuer, so naming it as the authority lets full
  // verification succeed.
  tls.set_ca_cert_path((folder + "/cert.pem").c_str());
  tls.enable_server_certificate_verification(true);
  httplib::Result r = tls.Get("/v1/time");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_EQ(r->status, 200);
  httplib::Client plain("http://127.0.0.1:" + std::to_string(server.Port()));
  // A server waiting for a TLS handshake may send nothing back, so the wait for data is limited to
  // two seconds.
  plain.set_read_timeout(2);
  httplib::Result p = plain.Get("/v1/time");
  EXPECT_TRUE(!p || p->status != 200) << "plain HTTP gets no answer";
}

}  // namespace
}  // namespace volley::servertest
