# The converter's Qt Test module. Included by the top-level tests and by the standalone
# converter build; left out, with a warning, when Qt Test is not available (an error with
# CORVALITH_REQUIRE_ALL_TESTS). Sources live in ../tests.
if(NOT (TARGET Qt6::Test AND TARGET Qt6::Gui AND TARGET nconvert))
    set(_nconvert_tests_missing "The converter's tests need Qt 6 Test and Gui (qt6-base-dev, which scripts/install-deps.sh installs) and the nconvert target.")
    if(CORVALITH_REQUIRE_ALL_TESTS)
        message(FATAL_ERROR "${_nconvert_tests_missing}")
    endif()
    message(WARNING "${_nconvert_tests_missing} They are left out.")
else()
    set(NCONVERT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests)
    find_package(PkgConfig REQUIRED)
    if(NOT TARGET PkgConfig::NCONVERT_TEST_PNG)
        pkg_check_modules(NCONVERT_TEST_PNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
    endif()

    # The fixture is shared by every test module, so it is its own library.
    if(NOT TARGET corvalith_png_fixture)
        add_library(corvalith_png_fixture STATIC
            ${NCONVERT_TESTS_DIR}/support/PngFixture.cpp
            ${NCONVERT_TESTS_DIR}/support/PngFixture.h)
        target_include_directories(corvalith_png_fixture PUBLIC ${NCONVERT_TESTS_DIR})
        target_link_libraries(corvalith_png_fixture PUBLIC Qt6::Gui PkgConfig::NCONVERT_TEST_PNG)
        target_compile_options(corvalith_png_fixture PRIVATE -Wall -Wextra -Werror)
    endif()

    add_executable(tst_converter ${NCONVERT_TESTS_DIR}/tst_converter.cpp)
    set_target_properties(tst_converter PROPERTIES AUTOMOC ON)
    # The deflate join is tested on its own too: the converter's core comes in for it.
    target_link_libraries(tst_converter PRIVATE corvalith_png_fixture converter_sample_encoders nconvert_core nconvert_dlopen Qt6::Test
                                                Qt6::Gui)
    target_compile_options(tst_converter PRIVATE -Wall -Wextra -Werror)
    target_compile_definitions(tst_converter PRIVATE NCONVERT_PATH="$<TARGET_FILE:nconvert>")
    add_dependencies(tst_converter nconvert)
    add_test(NAME converter COMMAND tst_converter)
    set_tests_properties(converter PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

    # Colour-tagged pictures: the test makes its profiles and expected values with Little CMS.
    if(NOT TARGET PkgConfig::NCONVERT_TEST_LCMS)
        pkg_check_modules(NCONVERT_TEST_LCMS REQUIRED IMPORTED_TARGET GLOBAL lcms2 zlib)
    endif()
    add_executable(tst_colour ${NCONVERT_TESTS_DIR}/tst_colour.cpp)
    set_target_properties(tst_colour PROPERTIES AUTOMOC ON)
    target_link_libraries(tst_colour PRIVATE Qt6::Test Qt6::Gui PkgConfig::NCONVERT_TEST_PNG
                                             PkgConfig::NCONVERT_TEST_LCMS converter_sample_encoders)
    target_compile_options(tst_colour PRIVATE -Wall -Wextra -Werror)
    target_compile_definitions(tst_colour PRIVATE NCONVERT_PATH="$<TARGET_FILE:nconvert>")
    add_dependencies(tst_colour nconvert)
    add_test(NAME converter_colour COMMAND tst_colour)
    set_tests_properties(converter_colour PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endif()
