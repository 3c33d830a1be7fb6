# SPDX-License-Identifier: GPL-3.0-or-later
# The game's icon, drawn once (assets/desktop/numbolo.svg): rendered for the desktop's icon theme
# at the sizes menus and docks ask for, and as the window's own icon into the resources.
find_program(NUMBOLO_RSVG rsvg-convert REQUIRED)
set(NUMBOLO_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/desktop/numbolo.svg)
set(NUMBOLO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(NUMBOLO_ICON_SIZES 48 64 128 256)
set(NUMBOLO_ICONS)
foreach(size ${NUMBOLO_ICON_SIZES})
    set(out ${NUMBOLO_ICON_DIR}/${size}x${size}/numbolo.png)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${NUMBOLO_ICON_DIR}/${size}x${size}
        COMMAND ${NUMBOLO_RSVG} -w ${size} -h ${size} -f png -o ${out} ${NUMBOLO_ICON_SVG}
        DEPENDS ${NUMBOLO_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} icon")
    list(APPEND NUMBOLO_ICONS ${out})
endforeach()
set(NUMBOLO_WINDOW_ICON ${NUMBOLO_RES_DIR}/icons/numbolo.png)
add_custom_command(
    OUTPUT ${NUMBOLO_WINDOW_ICON}
    COMMAND ${CMAKE_COMMAND} -E copy ${NUMBOLO_ICON_DIR}/128x128/numbolo.png ${NUMBOLO_WINDOW_ICON}
    DEPENDS ${NUMBOLO_ICON_DIR}/128x128/numbolo.png
    COMMENT "The window's icon")
add_custom_target(numbolo_icons ALL DEPENDS ${NUMBOLO_ICONS} ${NUMBOLO_WINDOW_ICON})
