// ProfileCipher: the pass phrase under which the profile file is enciphered.
#pragma once

#include <string_view>

namespace volley {

// The build's setting VOLLEY_CIPHER_PASSPHRASE. Files written under one pass phrase read only
// under the same one, so every reader and writer of the profile file goes through this.
std::string_view ProfileCipherPassPhrase();

}  // namespace volley
