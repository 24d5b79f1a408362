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
