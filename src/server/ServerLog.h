// ServerLog: structured one-line logs (a JSON object per line on stdout) for volley-server.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace volley::server {

// A field of a log line; text is escaped, numbers are written as they are.
using LogValue = std::variant<std::string_view, long long, double, bool>;
using LogField = std::pair<std::string_view, LogValue>;

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Lines below the level are dropped. Thread-safe; each line is written whole.
void SetLogLevel(LogLevel level);
bool LogEnabled(LogLevel level);
// One line: {"ts":"…","level":"…","event":"…", fields…}. Never pass secrets (tokens, device ids,
// request bodies): the log is read by operators and kept.
void LogLine(LogLevel level, std::string_view event, std::initializer_list<LogField> fields = {});

}  // namespace volley::server
