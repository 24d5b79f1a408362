// JsonText: parsing outside JSON text without throwing, with errors a person can act on.
#pragma once

// Heavy: include only in the files that read or write JSON records, never in a shared header.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volley::engine {

using Json = nlohmann::ordered_json;

// The JSON library copies and prints nested values recursively, so deeper nesting than any file
// of ours needs is refused before it can exhaust the stack.
constexpr int MaxJsonNesting = 512;

// Parses `text` into `out`. On failure returns false and sets `error` to
// "bad JSON at line L, column C: <what the parser saw>" or
// "bad JSON: nested deeper than 512 levels"; `out` is then left as it was.
bool ParseJson(std::string_view text, Json& out, std::string& error);

// A key that stands twice in one object. The parser keeps the last value, so the first is lost
// without a word unless the reader asks.
enum class DuplicateKeys {
  Refuse,  // the text is refused: "bad JSON: the key "k" stands twice in one object"
  Report,  // the text is read (the last value wins); each duplicate is listed for a warning
};

// ParseJson with a rule for duplicate keys. With Report, `duplicates` (may be null) receives one
// "the key "k" stands twice in one object" per duplicate, in text order.
bool ParseJson(std::string_view text, Json& out, std::string& error, DuplicateKeys rule,
               std::vector<std::string>* duplicates);

// What a value is, for "expected …, found …" messages: a number as written, "true"/"false",
// "a string", "an array", "an object" or "null".
std::string DescribeJsonValue(const Json& value);

// The whole number `value` holds when it lies in [lo, hi]; otherwise none, with `error` set to
// "expected an integer, found …" or "the integer … is out of range".
std::optional<int64_t> JsonInteger(const Json& value, int64_t lo, int64_t hi, std::string& error);

}  // namespace volley::engine
