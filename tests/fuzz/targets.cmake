# Reads tests/fuzz/targets.def: VELQO_FUZZ_TARGETS lists the targets, VELQO_FUZZ_CORPUS_<target> names each one's
# folder of kept inputs.
set(VELQO_FUZZ_TARGETS)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.def velqo_fuzz_lines REGEX "^VELQO_FUZZ_TARGET\\(")
foreach(line ${velqo_fuzz_lines})
  if(NOT line MATCHES "^VELQO_FUZZ_TARGET\\(([A-Za-z0-9]+), *([a-z0-9]+)\\)$")
    message(FATAL_ERROR "tests/fuzz/targets.def: cannot read \"${line}\"")
  endif()
  list(APPEND VELQO_FUZZ_TARGETS ${CMAKE_MATCH_1})
  set(VELQO_FUZZ_CORPUS_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/targets.def)
