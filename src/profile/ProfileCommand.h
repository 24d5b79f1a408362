// ProfileCommand: `volley profile show|export FILE|import FILE` on the profile file.
#pragma once

#include <string>
#include <vector>

namespace volley {

// `args` are the words after "profile" (a leading "profile" is accepted too). The profile file
// is the one in the persistent-data folder (set --data-dir before calling).
//   show         prints the deciphered profile JSON to stdout
//   export FILE  writes the deciphered profile JSON to FILE
//   import FILE  reads a profile JSON from FILE, checks it reads as a profile, and writes it,
//                in the game's own JSON form and enciphered, as the profile file (atomically);
//                the file it replaces is kept as "debug_symbols.bak"
// Returns 0 on success, 1 on a failure (explained on stderr), 2 on bad usage.
int RunProfileCommand(const std::vector<std::string>& args);

}  // namespace volley
