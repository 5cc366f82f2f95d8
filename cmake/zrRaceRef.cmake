# The race step as it was at a fixed commit, beside the real one: race_sim_ref
# is race_sim built from that commit's step sources (the files below, their
# headers first on the include path) over this tree's other libraries. The
# race_sim_same_* tests run both over every layout and a few seeds and compare
# traces and results byte for byte, so a speed change cannot move a race.
# Every file the step's code lives in belongs in _zr_step; a file of the step
# left out would be taken from this tree on both sides.
set(ZR_RACE_BASE a813f903584a4473318edfce04f916c17645afa2 CACHE STRING
    "Commit whose race step race_sim_ref is built from")
set(_zr_step_src race/zrAiBoid.cpp race/zrAiFlock.cpp race/zrAiFlockRank.cpp race/zrMapSector.cpp
    race/zrSector.cpp core/zrRandom.cpp tools/sim/zrRaceSim.cpp tools/race_sim.cpp)
set(_zr_step_hdr race/zrAiBoid.h race/zrAiBoidData.h race/zrAiFlock.h race/zrMapSector.h race/zrSector.h
    race/zsSector.h core/zrRandom.h tools/sim/zrRaceSim.h)

find_package(Git QUIET)
if(NOT GIT_FOUND)
  message(FATAL_ERROR "race_sim_ref needs git to take the race step of ${ZR_RACE_BASE} out of the repository")
endif()
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${ZR_ROOT} rev-parse --verify --quiet "${ZR_RACE_BASE}^{commit}"
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "race_sim_ref: commit ${ZR_RACE_BASE} is not in ${ZR_ROOT} (a full clone is needed)")
endif()
set(_ref ${CMAKE_CURRENT_BINARY_DIR}/race_ref/${ZR_RACE_BASE})
if(NOT EXISTS ${_ref}/tools/race_sim.cpp)
  # git archive keeps the commit's times, so a second configure does not rebuild.
  file(MAKE_DIRECTORY ${_ref})
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${ZR_ROOT} archive --format=tar ${ZR_RACE_BASE} -- ${_zr_step_src}
                          ${_zr_step_hdr}
                  COMMAND tar -x -C ${_ref} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    file(REMOVE_RECURSE ${_ref})
    message(FATAL_ERROR "race_sim_ref: cannot take the race step out of ${ZR_RACE_BASE}")
  endif()
endif()

list(TRANSFORM _zr_step_src PREPEND ${_ref}/ OUTPUT_VARIABLE _src)
add_executable(race_sim_ref ${_src})
target_include_directories(race_sim_ref BEFORE PRIVATE ${_ref})
target_link_libraries(race_sim_ref PRIVATE zrtools zrgame platform)
# The game library builds race/ without fused multiply-add; so does the copy.
foreach(s ${_src})
  if(s MATCHES "/race/")
    set_property(SOURCE ${s} TARGET_DIRECTORY race_sim_ref APPEND PROPERTY COMPILE_OPTIONS -ffp-contract=off)
  endif()
endforeach()

# One test per layout of the catalogue: the player's race (fixture runners,
# inputs, the length's boid table where there is one) on three seeds and a
# field of default runners on two.
file(READ ${ZR_ROOT}/assets/tables/zrPathInfo.json _json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZR_ROOT}/assets/tables/zrPathInfo.json)
string(JSON _n LENGTH ${_json})
math(EXPR _last "${_n} - 1")
set(_fix ${ZR_ROOT}/tests/tools/race_sim)
foreach(i RANGE ${_last})
  string(JSON _m GET ${_json} ${i} map_no)
  string(JSON _w GET ${_json} ${i} way_no)
  string(JSON _L GET ${_json} ${i} dist)
  set(_ab "")
  if(EXISTS ${_fix}/boid_ab_${_L}.json)
    set(_ab ${_fix}/boid_ab_${_L}.json)
  endif()
  add_test(NAME race_sim_same_${_m}_${_w}
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:race_sim> -DREF=$<TARGET_FILE:race_sim_ref> -DMAP=${_m}
                   -DWAY=${_w} -DFIX=${_fix} -DAB=${_ab} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/race_same/${_m}_${_w}
                   -P ${ZR_ROOT}/cmake/zrRaceSame.cmake
           WORKING_DIRECTORY ${ZR_ROOT})
  set_tests_properties(race_sim_same_${_m}_${_w} PROPERTIES LABELS "unit" ENVIRONMENT "ZR_ROOT=${ZR_ROOT}")
endforeach()
