# Compiler settings shared by every target of ours.
add_library(inkhaven_warnings INTERFACE)
target_compile_options(inkhaven_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2)
if(INKHAVEN_WERROR)
  target_compile_options(inkhaven_warnings INTERFACE -Werror)
endif()
if(INKHAVEN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(INKHAVEN_ASSERTIONS)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
# SQLCipher only offers its amalgamation build flags through this define.
add_compile_definitions(SQLITE_HAS_CODEC)
