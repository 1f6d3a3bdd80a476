# Turns a file into a C++ source that defines its bytes as a character array.
# cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DSYMBOL=<name> -P EmbedFile.cmake
# Defines: extern "C" const char <name>[]; extern "C" const std::size_t <name>Size;
# A string literal compiles far faster than a brace list of the same bytes.
foreach(variable INPUT OUTPUT SYMBOL)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "EmbedFile.cmake needs -D${variable}=...")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")

file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT} by EmbedFile.cmake: do not edit.\n"
    "#include <cstddef>\n"
    "extern \"C\" const char ${SYMBOL}[${size} + 1] = \"${escaped}\";\n"
    "extern \"C\" const std::size_t ${SYMBOL}Size = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
