// Resources: the packaged, read-only assets (catalogues, text tables, scenes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volley::engine {

class Resources {
 public:
  // The assets folder: set by the program, else the one the build was made from.
  static const std::string& assetsDir();
  static void setAssetsDir(std::string dir);
  // Reads "<assets>/<path>" as it stands, else with ".json", ".tsv" or ".txt" added
  // ("Data/GameData" → Data/GameData.json). Nothing when no such file can be read.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::string FullPath(std::string_view path);  // the file LoadText would read, or ""
};

}  // namespace volley::engine
