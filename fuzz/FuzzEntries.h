// FuzzEntries: one entry per parser of outside input, shared by the libFuzzer targets and by the
// regression test that runs them in the normal test binary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace volley::fuzz {

// Each entry feeds `data` to one parser, never keeps anything between calls that changes what
// the next call does, and checks what must hold whatever the input (a decoded text encodes back
// to itself, a rejected scene leaves the old one standing, …). A broken property goes to the
// failure handler; a crash or a sanitizer report is a failure by itself. Always returns 0.
int FuzzBase64(const uint8_t* data, size_t size);
// First byte: 0 Decrypt of the rest as a profile text, 1 the rest as a plain text enciphered and
// read back, 2 the rest as raw CBC bytes under a fixed key (fast: no key derivation).
int FuzzStringCipher(const uint8_t* data, size_t size);
// The input is a scene file, built over a small scene already loaded; frames then run on it.
int FuzzScene(const uint8_t* data, size_t size);
// The input is a whole text table.
int FuzzLocalization(const uint8_t* data, size_t size);
// NUL bytes separate the arguments.
int FuzzCommandLine(const uint8_t* data, size_t size);
int FuzzUiScript(const uint8_t* data, size_t size);
// A program of Set/Get/Has/Delete operations on keys and values taken from the input, run
// against a fresh in-memory store and checked against a plain map (see the .cpp for the format).
int FuzzPlayerPrefs(const uint8_t* data, size_t size);
// First byte chooses the catalogue record (8 kinds, see the .cpp); the rest is its JSON text.
int FuzzCatalogue(const uint8_t* data, size_t size);
// First byte chooses the profile record (8 kinds, see the .cpp); the rest is its JSON text.
int FuzzProfile(const uint8_t* data, size_t size);
// Fuzzed cloud user data taken over by a fresh profile, cleaned up as start-up does, then the
// next cloud save's data built (CloudTakeOverEntry.cpp gives the format).
int FuzzCloudTakeOver(const uint8_t* data, size_t size);

// Called with a short description of a broken property. The default prints it and aborts, which
// is what libFuzzer needs to keep the input; the regression test records it instead.
using FailureHandler = void (*)(const char* what);
void SetFailureHandler(FailureHandler handler);  // nullptr: the default again
// Hands a broken property to the handler (for entries kept in other files).
void ReportBroken(const char* what);

// Once per process, before the first entry: log lines are captured no more and printed no more
// (the parsers log every damaged input, which would drown the fuzzer's own output).
void PrepareFuzzing();

}  // namespace volley::fuzz
