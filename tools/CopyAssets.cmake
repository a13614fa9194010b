# Copies the committed data into the game's Assets folder (cmake -DSRC=... -DDST=... -P).
# The load-data file holds the player's saved game once the game has been played, so an
# installed copy of it is kept: rebuilding must not throw a saved game away.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f STREQUAL "LevelData/LoadData.xml" AND EXISTS "${DST}/${f}")
    continue()
  endif()
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
