# SPDX-License-Identifier: GPL-3.0-or-later
# The asset plan travels with the images: the level loader reads its rows at run time.
add_custom_command(
    OUTPUT ${NUMBOLO_RES_DIR}/images/plan.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/art/plan.json
            ${NUMBOLO_RES_DIR}/images/plan.json
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/plan.json
    COMMENT "Copying the asset plan")
add_custom_target(numbolo_runtime_data ALL DEPENDS ${NUMBOLO_RES_DIR}/images/plan.json)

# The shipped default player pictures. The game reads them as "player<N>_<lang>.png.txt" at the
# top of the resources (the title copies one into the documents folder when a player has none
# yet); the file itself is named for what it holds, "player<N>_<lang>.png", and the name the
# game reads is a link to it, so that packaging tools do not take PNG data for a text file.
find_program(NUMBOLO_RSVG rsvg-convert REQUIRED)
set(NUMBOLO_DEFAULT_PICTURES)
foreach(player RANGE 1 6)
    foreach(lang de en)
        set(svg ${CMAKE_SOURCE_DIR}/assets/art/images/player${player}_${lang}.svg)
        set(png player${player}_${lang}.png)
        add_custom_command(
            OUTPUT ${NUMBOLO_RES_DIR}/${png} ${NUMBOLO_RES_DIR}/${png}.txt
            COMMAND ${NUMBOLO_RSVG} -w 360 -h 360 -f png -o ${NUMBOLO_RES_DIR}/${png} ${svg}
            COMMAND ${CMAKE_COMMAND} -E create_symlink ${png} ${NUMBOLO_RES_DIR}/${png}.txt
            DEPENDS ${svg}
            COMMENT "Rendering the default picture of player ${player} (${lang})")
        list(APPEND NUMBOLO_DEFAULT_PICTURES ${NUMBOLO_RES_DIR}/${png} ${NUMBOLO_RES_DIR}/${png}.txt)
    endforeach()
endforeach()
add_custom_target(numbolo_default_pictures ALL DEPENDS ${NUMBOLO_DEFAULT_PICTURES})
