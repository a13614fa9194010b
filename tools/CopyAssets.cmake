# Copies the committed data into the game's Assets folder (cmake -DSRC=... -DDST=... -P).
# The load-data file holds the player's saved game once the game has been played, so an
# installed copy of it is kept: rebuilding must not throw a saved game away. The shipped
# file is also installed beside it as "LoadData.shipped.xml", which the game never writes:
# where a new game starts survives any damage to the load-data file, which the game
# rebuilds from it.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f STREQUAL "LevelData/LoadData.xml")
    file(MAKE_DIRECTORY "${DST}/LevelData")
    file(COPY_FILE "${SRC}/${f}" "${DST}/LevelData/LoadData.shipped.xml" ONLY_IF_DIFFERENT)
    if(EXISTS "${DST}/${f}")
      continue()
    endif()
  endif()
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
