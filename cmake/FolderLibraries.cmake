# The static library corvalith_<folder> of `sources` (the arguments after `source_dir`), seen as
# "<folder>/..." through <build>/layers/<folder>, a folder whose only entry is a link <folder> to
# `source_dir`: the repository root would show every folder to the libraries above.
function(corvalith_folder_library folder source_dir)
    set(target corvalith_${folder})
    add_library(${target} STATIC ${ARGN})
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${source_dir} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
endfunction()

# A folder of plain C++, no Qt, that the program and the converter both link (bmp/, exif/), made of
# the folder's files. Called from the folder's CMakeLists.txt, which the converter adds itself when
# it is built on its own.
function(corvalith_qt_free_folder folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    corvalith_folder_library(${folder} ${CMAKE_CURRENT_SOURCE_DIR} ${sources})
    target_compile_features(corvalith_${folder} PUBLIC cxx_std_20)
    target_compile_options(corvalith_${folder} PRIVATE -Wall -Wextra)
    set_target_properties(corvalith_${folder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
