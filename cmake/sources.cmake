# lorimand_sources_of(<variable> <target>): a library's own sources as absolute paths, for the
# builds that compile them once more by rules of their own (the DOS program, the fuzz targets).
# Each library keeps its one list where it is declared; nothing else spells its files out.
function(lorimand_sources_of out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(paths)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
    list(APPEND paths ${source})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
