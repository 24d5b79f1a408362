# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)

# Imported targets are SYSTEM so that warnings-as-errors stay about our own code.
foreach(tgt nlohmann_json::nlohmann_json OpenSSL::Crypto SQLite::SQLite3 glm::glm)
  if(TARGET ${tgt})
    set_target_properties(${tgt} PROPERTIES SYSTEM TRUE)
  endif()
endforeach()

# Box2D 2.4 (planar physics) through pkg-config; Recast/Detour (navigation meshes) by hand.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
set_target_properties(PkgConfig::BOX2D PROPERTIES SYSTEM TRUE)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(volley_recast INTERFACE)
target_include_directories(volley_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(volley_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# cpp-httplib (HTTP/1.1 with TLS through OpenSSL): the game's HTTP backend and volley-server.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
set_target_properties(PkgConfig::HTTPLIB PROPERTIES SYSTEM TRUE)
