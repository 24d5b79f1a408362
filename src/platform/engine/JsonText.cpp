// JsonText: parsing outside JSON text without throwing, with errors a person can act on.
#include "platform/engine/JsonText.h"

#include <cstddef>
#include <set>

namespace volley::engine {
namespace {

// Collects the first syntax error of a text, with the position the parser reports.
struct SyntaxErrorCatcher : nlohmann::json_sax<Json> {
  std::string message;
  size_t position = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
    position = pos;
    message = ex.what();
    return false;
  }
};

std::string describeSyntaxError(std::string_view text) {
  SyntaxErrorCatcher catcher;
  Json::sax_parse(text.begin(), text.end(), &catcher);
  const std::string& detail = catcher.message;
  // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 9: …".
  const std::string marker = "parse error at ";
  if (const size_t at = detail.find(marker); at != std::string::npos)
    return "bad JSON at " + detail.substr(at + marker.size());
  // Another shape: work the line and column out from the offset.
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < catcher.position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
         (detail.empty() ? "" : ": " + detail);
}

// Finds the keys that stand twice in one object, in text order, with a second pass of the SAX
// interface over a text that has already parsed (the DOM keeps only the last value).
struct DuplicateKeyFinder : nlohmann::json_sax<Json> {
  std::vector<std::set<std::string>> open;  // the keys of each object being read, innermost last
  std::vector<std::string> found;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    open.emplace_back();
    return true;
  }
  bool key(string_t& k) override {
    if (!open.empty() && !open.back().insert(k).second) found.push_back(k);
    return true;
  }
  bool end_object() override {
    if (!open.empty()) open.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
  bool tooDeep = false;
  // Whatever lies deeper than the limit is dropped as it is read, so it is never copied.
  const auto limitNesting = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth <= MaxJsonNesting) return true;
    tooDeep = true;
    return false;
  };
  Json parsed = Json::parse(text.begin(), text.end(), limitNesting, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    error = describeSyntaxError(text);
    return false;
  }
  if (tooDeep) {
    error = "bad JSON: nested deeper than " + std::to_string(MaxJsonNesting) + " levels";
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool ParseJson(std::string_view text, Json& out, std::string& error, DuplicateKeys rule,
               std::vector<std::string>* duplicates) {
  Json parsed;
  if (!ParseJson(text, parsed, error)) return false;
  // Only objects can hold a key twice; a text without any skips the second pass.
  if (parsed.is_object() || parsed.is_array()) {
    DuplicateKeyFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    for (const std::string& key : finder.found) {
      const std::string line = "the key " + Json(key).dump() + " stands twice in one object";
      if (rule == DuplicateKeys::Refuse) {
        error = "bad JSON: " + line;
        return false;
      }
      if (duplicates) duplicates->push_back(line);
    }
  }
  out = std::move(parsed);
  return true;
}

std::string DescribeJsonValue(const Json& value) {
  if (value.is_number()) return value.dump();
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

std::optional<int64_t> JsonInteger(const Json& value, int64_t lo, int64_t hi, std::string& error) {
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (hi >= 0 && v <= static_cast<uint64_t>(hi)) return static_cast<int64_t>(v);
  } else if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v >= lo && v <= hi) return v;
  } else {
    error = "expected an integer, found " + DescribeJsonValue(value);
    return std::nullopt;
  }
  error = "the integer " + value.dump() + " is out of range";
  return std::nullopt;
}

}  // namespace volley::engine
