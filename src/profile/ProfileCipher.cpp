// ProfileCipher: the build's pass phrase.
#include "profile/ProfileCipher.h"

#ifndef VOLLEY_CIPHER_PASSPHRASE
#error "VOLLEY_CIPHER_PASSPHRASE must be set by the build"
#endif

namespace volley {

std::string_view ProfileCipherPassPhrase() {
  static constexpr std::string_view phrase = VOLLEY_CIPHER_PASSPHRASE;
  return phrase;
}

}  // namespace volley
