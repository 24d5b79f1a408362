// SaveFuzzEntries: fuzz entries that drive what uses the profile's records, not only their readers:
// the whole start-up clean-up of a loaded profile, and the balance and reward operations.
#pragma once

#include <cstddef>
#include <cstdint>

namespace volley::fuzz {

// The input is the JSON text of a profile file (what the file holds once deciphered). It is read
// into the registry's profile as LoadLocal does, then the start-up clean-up (bounds, migrations,
// de-duplication, inventory upkeep) and Init run over a small catalogue. Checked: the result is
// inside every bound, the clean-up settles (once it has run after Init, another changes
// nothing), and the saved text reads back the same.
int FuzzProfileStartUp(const uint8_t* data, size_t size);
// The first 48 bytes are stored values put into the balance record as they stand (soft, hard,
// key1, key2, level and experience, change counter: what a hostile file or cloud copy could
// hold); then a program of operations, each one byte of operation and eight of amount (see the
// .cpp), runs the money, experience, counter, skin, arena and reward operations. Checked: every
// number the operations touched is inside its bound, and a refused spend changes nothing.
int FuzzBalanceOperations(const uint8_t* data, size_t size);

}  // namespace volley::fuzz
