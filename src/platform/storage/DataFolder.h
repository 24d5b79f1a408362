// DataFolder: where the game keeps its persistent data (the profile file, the preference store).
#pragma once

#include <string>
#include <string_view>

namespace volley::storage {

// Process-wide; main thread only (workers get full paths, never this folder).
class DataFolder {
 public:
  // The persistent-data folder, DefaultPath() unless SetPath() chose another; created on first use.
  // Do not keep the reference across SetPath().
  static const std::string& Path();
  // Chooses the folder (--data-dir); created with its parents if missing. A folder that cannot be
  // created is logged and kept anyway: every later file operation then fails and reports.
  static void SetPath(std::string dir);
  // $XDG_DATA_HOME/volley-arena when that variable holds an absolute path, else
  // $HOME/.local/share/volley-arena (the home from the user database when HOME is unset).
  static std::string DefaultPath();
  // Path() + "/" + fileName.
  static std::string Combine(std::string_view fileName);
  // Forgets the chosen folder: the next Path() takes DefaultPath() again (tests).
  static void Reset();
};

}  // namespace volley::storage
