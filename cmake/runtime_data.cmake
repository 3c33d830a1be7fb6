# The asset plan travels with the images: the level loader reads its rows at run time.
add_custom_command(
    OUTPUT ${NUMBOLO_RES_DIR}/images/plan.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/art/plan.json
            ${NUMBOLO_RES_DIR}/images/plan.json
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/plan.json
    COMMENT "Copying the asset plan")
add_custom_target(numbolo_runtime_data ALL DEPENDS ${NUMBOLO_RES_DIR}/images/plan.json)

# The shipped default player pictures: "player<N>_<lang>.png.txt" at the top of the resources
# (PNG data; the title copies one into the documents folder when a player has none yet).
find_program(NUMBOLO_RSVG rsvg-convert REQUIRED)
set(NUMBOLO_DEFAULT_PICTURES)
foreach(player RANGE 1 6)
    foreach(lang de en)
        set(svg ${CMAKE_SOURCE_DIR}/assets/art/images/player${player}_${lang}.svg)
        set(out ${NUMBOLO_RES_DIR}/player${player}_${lang}.png.txt)
        add_custom_command(
            OUTPUT ${out}
            COMMAND ${NUMBOLO_RSVG} -w 360 -h 360 -f png -o ${out} ${svg}
            DEPENDS ${svg}
            COMMENT "Rendering the default picture of player ${player} (${lang})")
        list(APPEND NUMBOLO_DEFAULT_PICTURES ${out})
    endforeach()
endforeach()
add_custom_target(numbolo_default_pictures ALL DEPENDS ${NUMBOLO_DEFAULT_PICTURES})
