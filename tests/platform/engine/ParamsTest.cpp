// Params: typed reads of scene settings fall back on anything missing or mistyped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Params.h"

namespace volley::engine {
namespace {

// One JSON object serves as the settings node for the typed reads: it holds good values, values of
// the wrong type and lists with bad elements mixed in. A Params view is built on its address, and
// each getter returns either the converted value or the caller's fallback, with no exception and
// no partial result.
const nlohmann::ordered_json kNode = nlohmann::ordered_json::parse(R"({
  "speed": 2.5, "count": 3, "whole": 4.0, "half": 3.5, "huge": 1e12, "negative": -7, "big": 3000000000,
  "flag": true, "name": "crate", "offset": [1, 2, 3], "short": [1, 2], "mixed": [1, "x", 2],
  "names": ["a", 1, "b"], "points": [[1, 0, 0], "bad", [0, 0, 1]],
  "drop": {"chance": 0.5}, "items": [{"id": 1}, 5, {"id": 2}], "tooFar": 1e300
})");

TEST(Params, TypedReadsAndTheirFallbacks) {
  const Params p(&kNode);
  EXPECT_TRUE(p.has("speed"));
  EXPECT_FALSE(p.has("missing"));
  EXPECT_FLOAT_EQ(p.getFloat("speed"), 2.5f);
  EXPECT_FLOAT_EQ(p.getFloat("count"), 3.0f);
  EXPECT_FLOAT_EQ(p.getFloat("name", 9), 9.0f);
  // 1e300 is a valid double but lies beyond the float range of about 3.4e38, so the fallback comes
  // back and not infinity.
  EXPECT_FLOAT_EQ(p.getFloat("tooFar", 9), 9.0f);

  struct IntCase {
    const char* key;
    int expected;
  };
  // The fallback is -1. A float with no fraction passes (4.0 gives 4), while 3.5 is not rounded,
  // and 3000000000 is refused because it exceeds the int maximum of 2147483647.
  for (const IntCase& tc : {IntCase{"count", 3},
                            {"whole", 4},
                            {"negative", -7},
                            {"half", -1},
                            {"huge", -1},
                            {"big", -1},
                            {"flag", -1},
                            {"missing", -1}}) {
    EXPECT_EQ(p.getInt(tc.key, -1), tc.expected) << tc.key;
  }

  EXPECT_TRUE(p.getBool("flag"));
  EXPECT_TRUE(p.getBool("count", true));  // a number is not a bool
  EXPECT_EQ(p.getString("name"), "crate");
  EXPECT_EQ(p.getString("count", "none"), "none");
  EXPECT_EQ(p.getVec3("offset"), glm::vec3(1, 2, 3));
  // Two numbers do not make a vector; the whole fallback is used, not a mix of 1, 2 and 7.
  EXPECT_EQ(p.getVec3("short", glm::vec3(7)), glm::vec3(7));
  // Lists differ from vectors here: a bad element is dropped and the rest is kept.
  EXPECT_EQ(p.getFloats("mixed"), (std::vector<float>{1, 2}));
  EXPECT_EQ(p.getStrings("names"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.getVec3s("points"), (std::vector<glm::vec3>{{1, 0, 0}, {0, 0, 1}}));
  EXPECT_FLOAT_EQ(p.child("drop").getFloat("chance"), 0.5f);
  // The child of a plain number acts as an empty view, so chained reads need no check in between.
  EXPECT_FALSE(p.child("speed").has("chance"));
  const auto items = p.children("items");
  ASSERT_EQ(items.size(), 2u);
  // The stray 5 is left out, so positions shift: index 1 is the third element of the file.
  EXPECT_EQ(items[1].getInt("id"), 2);
  EXPECT_EQ(p.child("drop").dump(), R"({"chance":0.5})");
}

TEST(Params, AnEmptyViewAnswersWithFallbacks) {
  const Params empty;
  EXPECT_FALSE(empty.has("x"));
  EXPECT_EQ(empty.getInt("x", 5), 5);
  EXPECT_TRUE(empty.getFloats("x").empty());
  EXPECT_TRUE(empty.children("x").empty());
  EXPECT_EQ(empty.dump(), "{}");
  const nlohmann::ordered_json array = nlohmann::ordered_json::array({1, 2});
  EXPECT_EQ(Params(&array).getInt("0", 5), 5);  // not an object
}

}  // namespace
}  // namespace volley::engine
