// Application: facts about the running program and the device, and its engine-side settings.
#pragma once

#include <functional>
#include <string>

namespace volley::engine {

// The languages a device can report, in the platform's numbering.
enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
  Hindi = 43,
};

class Application {
 public:
  static const std::string& version();   // the build's version, "0.1.0"
  static const std::string& platform();  // "Linux"
  // From the locale environment ("de_DE.UTF-8" → German); tests may set it.
  static SystemLanguage systemLanguage();
  static void setSystemLanguage(SystemLanguage language);
  // Forgets a language set by setSystemLanguage: the locale environment decides again (tests).
  static void clearSystemLanguage();
  // Maps a POSIX locale name ("pt_BR.UTF-8", "zh_TW", "C") to a system language.
  static SystemLanguage languageFromLocale(const std::string& locale);

  // Frames per second the client aims at; the headless loop ignores it.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool runInBackground();
  static void setRunInBackground(bool on);
  static bool screenNeverSleeps();
  static void setScreenNeverSleeps(bool on);
  // When false, physics queries see objects moved by the game only after the next physics step.
  static bool autoSyncTransforms();
  static void setAutoSyncTransforms(bool on);
  // Opens a web page (the store page of rate-us): logged and kept as lastOpenedURL, then handed
  // to the page opener when one is set (the desktop client opens the system's browser; the
  // headless game opens nothing). Only http and https addresses are opened; others are logged
  // as refused, so a damaged catalogue link never reaches the system's launcher.
  static void OpenURL(const std::string& url);
  using PageOpener = std::function<void(const std::string& url)>;
  static void setPageOpener(PageOpener opener);
  // The last address OpenURL accepted; empty before the first (tests clear it).
  static const std::string& lastOpenedURL();
  static void clearLastOpenedURL();
  // Asks the program to end after the current frame; the client's (or the headless) loop reads
  // the request and stops. There is no orderly stop beyond that: the profile is saved as it goes.
  static void Quit();
  static bool quitRequested();
  static void clearQuitRequest();  // tests
};

}  // namespace volley::engine
