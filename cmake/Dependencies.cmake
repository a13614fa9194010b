# The system libraries the game links against, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(OpenAL REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(tinyxml2 CONFIG REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(Threads REQUIRED)

add_library(starwake_deps INTERFACE)
target_link_libraries(starwake_deps INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image PkgConfig::EPOXY ${OPENAL_LIBRARY} PkgConfig::SNDFILE
  Freetype::Freetype Fontconfig::Fontconfig tinyxml2::tinyxml2 LibXml2::LibXml2
  Threads::Threads)
target_include_directories(starwake_deps SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
