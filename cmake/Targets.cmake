# bw_library(name folder): every source under the folder, bar the programs' main files, as bw_<name>.
function(bw_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(bw_${name} STATIC ${sources})
    get_filename_component(root ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/.. ABSOLUTE)
    target_include_directories(bw_${name} PUBLIC ${root})
endfunction()
