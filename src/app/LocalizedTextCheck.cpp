// LocalizedTextCheck: the per-text rule and the walk over a screen.
#include "app/LocalizedTextCheck.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"
#include "services/Localization.h"

namespace volley {

namespace {

// Letters in any script: ASCII letters and every non-ASCII character (Cyrillic, CJK, Thai, …).
bool hasLetter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a currency sign or a long dash
    // counts as a letter too. The unsigned cast matters where plain char is signed: those bytes
    // would be negative and fail the comparison.
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Drops everything from '<' to the next '>', so "<b>Play</b>" becomes "Play". A '<' that is never
// closed stays as ordinary text.
std::string stripTags(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      const size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// The literal pieces of a format value between its placeholders ("{0}", "%tag", "%tag2").
std::vector<std::string> pieces(std::string_view value) {
  // The list starts with one empty piece and each placeholder opens another, so n placeholders
  // give n + 1 pieces: "Lv. {0}!" gives "Lv. " and "!".
  std::vector<std::string> out(1);
  for (size_t i = 0; i < value.size();) {
    if (value[i] == '{') {
      size_t j = i + 1;
      while (j < value.size() && value[j] >= '0' && value[j] <= '9') ++j;
      // Braces need at least one digit between them; "{}" and "{name}" stay literal text.
      if (j > i + 1 && j < value.size() && value[j] == '}') {
        out.emplace_back();
        i = j + 1;
        continue;
      }
    }
    if (value.substr(i, 4) == "%tag") {
      size_t j = i + 4;
      while (j < value.size() && value[j] >= '0' && value[j] <= '9') ++j;
      out.emplace_back();
      i = j;
      continue;
    }
    out.back() += value[i++];
  }
  return out;
}

// `text` is `value` with its placeholders filled by anything.
bool matchesFormat(const std::string& text, const std::vector<std::string>& parts) {
  // A single piece means the value has no placeholder; the caller has already compared such a
  // value as a whole.
  if (parts.size() < 2) return false;
  if (text.compare(0, parts.front().size(), parts.front()) != 0) return false;
  size_t at = parts.front().size();
  for (size_t k = 1; k + 1 < parts.size(); ++k) {
    const size_t found = text.find(parts[k], at);
    if (found == std::string::npos) return false;
    at = found + parts[k].size();
  }
  const std::string& last = parts.back();
  // The size test keeps the last piece from reusing characters already matched. With "{0}ab{1}b"
  // and the text "xab", at is 3 and one more character is needed, so the match fails although the
  // text ends in "b".
  return text.size() >= at + last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
}

void walk(engine::GameObject& root, engine::GameObject& obj, const std::vector<std::string>& values,
          std::vector<UnlocalizedText>& out) {
  // Returning here skips the children as well, so one hidden object leaves its whole branch
  // unchecked.
  if (!engine::WidgetTree::IsShown(obj)) return;
  if (const auto* t = obj.getComponent<engine::Text>(); t && !obj.getComponent<engine::InputField>())
    if (!IsLocalizedText(t->text, values)) out.push_back({engine::WidgetTree::PathOf(root, obj), t->text});
  for (engine::Transform* child : obj.transform().children()) walk(root, child->gameObject(), values, out);
}

}  // namespace

bool IsLocalizedText(const std::string& raw, const std::vector<std::string>& values) {
  const std::string text = stripTags(raw);
  if (!hasLetter(text)) return true;
  for (const std::string& v : values)
    if (v == text || matchesFormat(text, pieces(v))) return true;
  // A text put together from several values and numbers: every letter must belong to a value.
  std::vector<const std::string*> byLength;
  for (const std::string& v : values)
    if (hasLetter(v)) byLength.push_back(&v);
  // Longest first, so that "Play" is not cut out of "Play again" before the longer value has had
  // its turn, which would leave "again" behind.
  std::stable_sort(byLength.begin(), byLength.end(),
                   [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
  std::string rest = text;
  for (const std::string* v : byLength) {
    for (const std::string& piece : pieces(*v)) {
      // This also skips empty pieces, which find would match at the same place for ever, making
      // the loop below endless.
      if (!hasLetter(piece)) continue;
      for (size_t at = rest.find(piece); at != std::string::npos; at = rest.find(piece, at))
        rest.replace(at, piece.size(), " ");
    }
    if (!hasLetter(rest)) return true;
  }
  return false;
}

std::vector<UnlocalizedText> FindUnlocalizedTexts(engine::GameObject& root, engine::GameObject& screen,
                                                  const Localization& localization) {
  std::vector<std::string> values;
  if (localization.lang)
    for (const auto& [key, cue] : localization.lang->cues) values.push_back(cue.value);
  std::vector<UnlocalizedText> out;
  walk(root, screen, values, out);
  return out;
}

}  // namespace volley
