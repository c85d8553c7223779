# Writes the header OUT with digests of the bake's own code, so that a job runs again when its code has changed.
# Sound is slow to bake and stands on nothing but the top folder, so it has a digest of its own.

function(digest result)
    foreach(file ${ARGN})
        file(MD5 ${file} one)
        string(APPEND all ${one})
    endforeach()
    string(MD5 all "${all}")
    set(${result} ${all} PARENT_SCOPE)
endfunction()

set(here ${CMAKE_CURRENT_LIST_DIR})
file(GLOB_RECURSE all_code ${here}/*.cpp ${here}/*.h)
file(GLOB sound_code ${here}/*.cpp ${here}/*.h ${here}/sound/*)
list(REMOVE_ITEM sound_code ${here}/jobs.cpp ${here}/main.cpp)
digest(all_digest ${all_code})
digest(sound_digest ${sound_code})

file(WRITE ${OUT} "#pragma once
namespace bw::bake {
constexpr const char* kAllCode = \"${all_digest}\";
constexpr const char* kSoundCode = \"${sound_digest}\";
}
")
