# Warnings for every target of the project; errors when QV_WERROR is on (CI and the presets).
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(QV_WERROR)
  add_compile_options(-Werror)
endif()
