# Compiler settings shared by every target.
find_program(QS_CCACHE ccache)
if(QS_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${QS_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QS_CCACHE})
endif()

add_library(qs_warnings INTERFACE)
target_compile_options(qs_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

if(QS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

string(LENGTH "${QS_SCRAMBLE_KEY}" _qs_key_length)
if(NOT _qs_key_length EQUAL 36)
    message(FATAL_ERROR "QS_SCRAMBLE_KEY must have 36 characters, it has ${_qs_key_length}")
endif()
