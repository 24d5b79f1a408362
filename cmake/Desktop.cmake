# Libraries of the desktop client only (scripts/deps.sh installs them); the headless game needs none.
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian's libimgui.a carries the OpenGL 3 backend and the FreeType font builder.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(Freetype REQUIRED)
# Xlib for one thing: a clear end when the X display goes away under the window.
find_package(X11 REQUIRED)
foreach(tgt SDL2::SDL2 SDL2_mixer::SDL2_mixer PkgConfig::EPOXY PkgConfig::STB PkgConfig::IMGUI)
  set_target_properties(${tgt} PROPERTIES SYSTEM TRUE)
endforeach()
