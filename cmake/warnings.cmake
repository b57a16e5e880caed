# Warnings for every target of this tree (directory options: a parent project's targets never get
# them); errors when QV_WERROR is on (CI and the presets).
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(QV_WERROR)
  add_compile_options(-Werror)
endif()
