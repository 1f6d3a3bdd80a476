# Checks the committed asset files. Included from the top-level CMakeLists.
# Needs Qt6::Test and Qt6::Widgets (the skin is applied to a widget tree).
if(TARGET Qt6::Test AND TARGET Qt6::Widgets)
    add_executable(tst_assets ${CMAKE_CURRENT_LIST_DIR}/../../tests/tst_assets.cpp)
    set_target_properties(tst_assets PROPERTIES AUTOMOC ON)
    target_link_libraries(tst_assets PRIVATE Qt6::Test Qt6::Widgets Qt6::Gui)
    target_compile_features(tst_assets PRIVATE cxx_std_20)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(tst_assets PRIVATE -Wall -Wextra -Werror)
    endif()
    get_filename_component(_corvalith_assets_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    target_compile_definitions(tst_assets PRIVATE CORVALITH_ASSETS_DIR="${_corvalith_assets_dir}")

    # The generator is built on request only (EXCLUDE_FROM_ALL) and may be added after this file is
    # included, so it is tied to the test once the whole project has been read: building the test
    # builds the generator, whose run the test checks.
    function(_corvalith_assets_generator_path)
        if(NOT TARGET generate_assets)
            message(FATAL_ERROR "tst_assets needs the generate_assets target (assets/tools)")
        endif()
        add_dependencies(tst_assets generate_assets)
        target_compile_definitions(tst_assets PRIVATE CORVALITH_GENERATOR="$<TARGET_FILE:generate_assets>")
    endfunction()
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _corvalith_assets_generator_path)

    add_test(NAME assets COMMAND tst_assets)
    set_tests_properties(assets PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
