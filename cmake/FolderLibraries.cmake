# A folder of plain C++, no Qt, that the program and the converter both link (bmp/, exif/): the
# static library corvalith_<folder> of the folder's files, seen as "<folder>/..." through a folder
# that holds nothing else (as corvalith_add_layer does at the top level), because the repository
# root would show every folder to the libraries above. Included from the folder's CMakeLists.txt,
# which the converter adds itself when it is built on its own.
function(corvalith_qt_free_folder folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(target corvalith_${folder})
    add_library(${target} STATIC ${sources})
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
