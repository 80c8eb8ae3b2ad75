# The web build's toolchain: Emscripten's own CMake toolchain file, found from the em++ on PATH
# (a distribution's link into its installation, or an SDK's folder itself).
find_program(LORIMAND_EMXX em++ REQUIRED)
file(REAL_PATH "${LORIMAND_EMXX}" emxx)
get_filename_component(emscripten_root "${emxx}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
