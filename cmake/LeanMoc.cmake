# Every AUTOMOC target runs moc through cmake/moc-without-system-headers.sh, which keeps moc
# from reading Qt's and the system's headers (see the script), and compiles its moc output
# without the precompiled header: that output is empty in most targets (their classes are in
# .cpp files that include their own .moc), and loading a 175 MB header for an empty file cost
# 3 to 6 CPU-seconds a target. Included once every target exists.
get_target_property(_brisq_real_moc Qt6::moc IMPORTED_LOCATION)
if(NOT _brisq_real_moc)
  get_target_property(_brisq_real_moc Qt6::moc LOCATION)
endif()
if(NOT _brisq_real_moc)
  message(STATUS "moc's location is unknown: AUTOMOC runs moc as Qt sets it up")
  return()
endif()
set(BRISQ_REAL_MOC "${_brisq_real_moc}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-without-system-headers.sh.in"
               "${CMAKE_BINARY_DIR}/moc-without-system-headers.sh"
               @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

function(_brisq_lean_moc_in dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES
        AUTOMOC_EXECUTABLE "${CMAKE_BINARY_DIR}/moc-without-system-headers.sh")
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _brisq_lean_moc_in("${subdir}")
  endforeach()
endfunction()
_brisq_lean_moc_in("${CMAKE_SOURCE_DIR}")
