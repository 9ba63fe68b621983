# Writes the Ninja targets that build everything but the benchmarks, one a line, to
# targets-before-benchmarks in the build folder: scripts/test builds those first and compiles
# the benchmarks while the tests run. Included once every target exists.
get_property(_brisq_first DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
get_property(_brisq_top_dirs DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
foreach(_brisq_dir IN LISTS _brisq_top_dirs)
  file(RELATIVE_PATH _brisq_rel "${CMAKE_SOURCE_DIR}" "${_brisq_dir}")
  if(NOT _brisq_rel STREQUAL "bench")
    list(APPEND _brisq_first "${_brisq_rel}/all")
  endif()
endforeach()
list(JOIN _brisq_first "\n" _brisq_first)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/targets-before-benchmarks" CONTENT "${_brisq_first}\n")
