# SPDX-License-Identifier: GPL-3.0-or-later
# The art build: every SVG drawing renders to PNG at 1x and 2x (rsvg-convert from librsvg2-bin),
# the frames are packed into their sheets by our own tool `sheetpack`, and the level files and
# sounds are copied. Everything lands in ${NUMBOLO_RES_DIR}; the target is `numbolo_assets`.
#
# Sources:
#   assets/art/globalsheet/layout.json      the shared sheet: every frame's name and rectangle
#   assets/art/globalsheet/<frame>.svg      its drawings (number keys and spots are generated)
#   assets/art/plan.json                    the level sheets and the own-file images (optional)
#   assets/art/<sheet>/<source>.svg         a level sheet's drawings
#   assets/art/images/<stem>.svg            own-file images
# A drawing that does not exist yet is built as a placeholder: its name on a tinted box.

find_program(NUMBOLO_RSVG_CONVERT rsvg-convert)
if(NOT NUMBOLO_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: install the package librsvg2-bin")
endif()

set(NUMBOLO_ART_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(NUMBOLO_ART_BUILD ${CMAKE_BINARY_DIR}/art)
set(NUMBOLO_IMAGE_DIR ${NUMBOLO_RES_DIR}/images)
file(MAKE_DIRECTORY ${NUMBOLO_IMAGE_DIR} ${NUMBOLO_RES_DIR}/scenes ${NUMBOLO_RES_DIR}/sounds)

# A new or removed drawing changes which commands exist, so the globs re-run at build time.
file(GLOB_RECURSE NUMBOLO_ART_SVGS CONFIGURE_DEPENDS ${NUMBOLO_ART_DIR}/*.svg
     ${NUMBOLO_ART_DIR}/*.svg.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${NUMBOLO_ART_DIR}/globalsheet/layout.json ${CMAKE_SOURCE_DIR}/tools/art/generate.cmake)
if(EXISTS ${NUMBOLO_ART_DIR}/plan.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NUMBOLO_ART_DIR}/plan.json)
endif()

add_executable(sheetpack tools/art/sheetpack.cpp)
target_link_libraries(sheetpack PRIVATE PkgConfig::SDL2 nlohmann_json::nlohmann_json)
# A build tool: it runs during the build, so it stays out of the sanitizer build.
target_compile_options(sheetpack PRIVATE -fno-sanitize=all)
target_link_options(sheetpack PRIVATE -fno-sanitize=all)

include(${CMAKE_SOURCE_DIR}/tools/art/generate.cmake)

set(NUMBOLO_ASSET_OUTPUTS "")

# The drawing for NAME in FOLDER, or a placeholder of the given size when there is none yet.
function(numbolo_drawing folder name width height out_var)
    set(svg ${NUMBOLO_ART_DIR}/${folder}/${name}.svg)
    if(NOT EXISTS ${svg})
        set(svg ${NUMBOLO_ART_BUILD}/placeholders/${folder}/${name}_${width}x${height}.svg)
        numbolo_write_placeholder(${svg} ${name} ${width} ${height})
    endif()
    set(${out_var} ${svg} PARENT_SCOPE)
endfunction()

# Renders SVG to OUT (width x height) and to OUT's "@2x" twin at twice the size.
function(numbolo_render svg out width height)
    get_filename_component(dir ${out} DIRECTORY)
    get_filename_component(stem ${out} NAME_WLE)
    set(twin ${dir}/${stem}@2x.png)
    math(EXPR width2 "${width} * 2")
    math(EXPR height2 "${height} * 2")
    # A drawing may reuse drawings beside it (<image href="other.svg">): they are inputs too.
    set(depends ${svg})
    file(STRINGS ${svg} refs REGEX "href=\"[^\"#]+\\.svg\"")
    foreach(line IN LISTS refs)
        string(REGEX MATCHALL "href=\"[^\"#]+\\.svg\"" hrefs "${line}")
        foreach(href IN LISTS hrefs)
            string(REGEX REPLACE "href=\"([^\"]+)\"" "\\1" file "${href}")
            get_filename_component(svg_dir ${svg} DIRECTORY)
            list(APPEND depends ${svg_dir}/${file})
        endforeach()
    endforeach()
    file(MAKE_DIRECTORY ${dir})
    add_custom_command(OUTPUT ${out} ${twin}
        COMMAND ${NUMBOLO_RSVG_CONVERT} -f png -w ${width} -h ${height} -o ${out} ${svg}
        COMMAND ${NUMBOLO_RSVG_CONVERT} -f png -w ${width2} -h ${height2} -o ${twin} ${svg}
        DEPENDS ${depends}
        COMMENT "Rendering ${stem}"
        VERBATIM)
endfunction()

# --- the shared sheet ----------------------------------------------------------------------------
set(layout_file ${NUMBOLO_ART_DIR}/globalsheet/layout.json)
file(READ ${layout_file} layout_json)
string(JSON frame_count LENGTH "${layout_json}" frames)
math(EXPR last_frame "${frame_count} - 1")
numbolo_generate_globalsheet_drawings(${NUMBOLO_ART_BUILD}/generated/globalsheet)
set(global_pngs "")
foreach(k RANGE ${last_frame})
    string(JSON name GET "${layout_json}" frames ${k} name)
    string(JSON width GET "${layout_json}" frames ${k} width)
    string(JSON height GET "${layout_json}" frames ${k} height)
    set(svg ${NUMBOLO_ART_BUILD}/generated/globalsheet/${name}.svg)
    if(NOT EXISTS ${svg})
        numbolo_drawing(globalsheet ${name} ${width} ${height} svg)
    endif()
    set(png ${NUMBOLO_ART_BUILD}/frames/globalsheet/${name}.png)
    numbolo_render(${svg} ${png} ${width} ${height})
    list(APPEND global_pngs ${png} ${NUMBOLO_ART_BUILD}/frames/globalsheet/${name}@2x.png)
endforeach()
set(global_frames ${global_pngs})
list(FILTER global_frames EXCLUDE REGEX "@2x\\.png$")
add_custom_command(
    OUTPUT ${NUMBOLO_IMAGE_DIR}/globalsheet.png ${NUMBOLO_IMAGE_DIR}/globalsheet@2x.png
           ${NUMBOLO_IMAGE_DIR}/globalsheet.json
    COMMAND sheetpack --out ${NUMBOLO_IMAGE_DIR}/globalsheet.png
            --json ${NUMBOLO_IMAGE_DIR}/globalsheet.json --layout ${layout_file} ${global_frames}
    DEPENDS sheetpack ${layout_file} ${global_pngs}
    COMMENT "Packing globalsheet"
    VERBATIM)
list(APPEND NUMBOLO_ASSET_OUTPUTS ${NUMBOLO_IMAGE_DIR}/globalsheet.png)

# --- own-file images the code names directly -----------------------------------------------------
set(own_files_done "")
function(numbolo_own_image file width height)
    get_filename_component(stem ${file} NAME_WLE)
    numbolo_drawing(images ${stem} ${width} ${height} svg)
    numbolo_render(${svg} ${NUMBOLO_IMAGE_DIR}/${file} ${width} ${height})
endfunction()

# --- the level sheets and own-file images of the plan --------------------------------------------
set(plan_file ${NUMBOLO_ART_DIR}/plan.json)
set(plan_json "{}")
if(EXISTS ${plan_file})
    file(READ ${plan_file} plan_json)
    string(JSON plan_type ERROR_VARIABLE plan_error TYPE "${plan_json}")
    if(plan_error OR NOT plan_type STREQUAL "OBJECT")
        message(WARNING "assets/art/plan.json is not a JSON object; the level sheets are skipped")
        set(plan_json "{}")
    endif()
endif()

string(JSON sheet_count ERROR_VARIABLE no_sheets LENGTH "${plan_json}" sheets)
if(NOT no_sheets AND sheet_count GREATER 0)
    math(EXPR last_sheet "${sheet_count} - 1")
    foreach(s RANGE ${last_sheet})
        string(JSON sheet_name MEMBER "${plan_json}" sheets ${s})
        string(JSON sheet_image GET "${plan_json}" sheets ${sheet_name} image)
        string(JSON sheet_width GET "${plan_json}" sheets ${sheet_name} width)
        string(JSON sheet_height GET "${plan_json}" sheets ${sheet_name} height)
        string(JSON count ERROR_VARIABLE no_frames LENGTH "${plan_json}" sheets ${sheet_name} frames)
        if(no_frames OR count EQUAL 0)
            continue()
        endif()
        string(REGEX REPLACE "_xml$" "" folder ${sheet_name})
        get_filename_component(image_stem ${sheet_image} NAME_WLE)
        set(pngs "")
        set(frames "")
        math(EXPR last "${count} - 1")
        foreach(k RANGE ${last})
            string(JSON source GET "${plan_json}" sheets ${sheet_name} frames ${k} source)
            string(JSON width GET "${plan_json}" sheets ${sheet_name} frames ${k} width)
            string(JSON height GET "${plan_json}" sheets ${sheet_name} frames ${k} height)
            set(png ${NUMBOLO_ART_BUILD}/frames/${folder}/${source}_${width}x${height}.png)
            if(NOT png IN_LIST frames)
                numbolo_drawing(${folder} ${source} ${width} ${height} svg)
                numbolo_render(${svg} ${png} ${width} ${height})
                list(APPEND pngs ${png}
                     ${NUMBOLO_ART_BUILD}/frames/${folder}/${source}_${width}x${height}@2x.png)
            endif()
            list(APPEND frames ${png})
        endforeach()
        set(out ${NUMBOLO_IMAGE_DIR}/${sheet_image})
        add_custom_command(
            OUTPUT ${out} ${NUMBOLO_IMAGE_DIR}/${image_stem}@2x.png
                   ${NUMBOLO_IMAGE_DIR}/${sheet_name}.json
            COMMAND sheetpack --out ${out} --json ${NUMBOLO_IMAGE_DIR}/${sheet_name}.json
                    --size ${sheet_width} ${sheet_height} ${frames}
            DEPENDS sheetpack ${plan_file} ${pngs}
            COMMENT "Packing ${sheet_name}"
            VERBATIM)
        list(APPEND NUMBOLO_ASSET_OUTPUTS ${out})
    endforeach()
endif()

string(JSON asset_count ERROR_VARIABLE no_assets LENGTH "${plan_json}" assets)
if(NOT no_assets AND asset_count GREATER 0)
    math(EXPR last_asset "${asset_count} - 1")
    foreach(a RANGE ${last_asset})
        string(JSON asset_name MEMBER "${plan_json}" assets ${a})
        string(JSON frame ERROR_VARIABLE bad GET "${plan_json}" assets ${asset_name} frame)
        if(bad OR NOT frame EQUAL 0)
            continue()
        endif()
        string(JSON file GET "${plan_json}" assets ${asset_name} file)
        string(JSON width GET "${plan_json}" assets ${asset_name} width)
        string(JSON height GET "${plan_json}" assets ${asset_name} height)
        if(file IN_LIST own_files_done)
            continue()
        endif()
        list(APPEND own_files_done ${file})
        numbolo_own_image(${file} ${width} ${height})
        list(APPEND NUMBOLO_ASSET_OUTPUTS ${NUMBOLO_IMAGE_DIR}/${file})
    endforeach()
endif()

# The splash pictures, unless the plan already lists them.
set(own_list "splash_title_de.png" "splash_title_en.png" "splash_varod.png")
set(own_width 988 988 276)
set(own_height 131 131 284)
foreach(i RANGE 2)
    list(GET own_list ${i} file)
    list(GET own_width ${i} width)
    list(GET own_height ${i} height)
    if(NOT file IN_LIST own_files_done)
        list(APPEND own_files_done ${file})
        numbolo_own_image(${file} ${width} ${height})
        list(APPEND NUMBOLO_ASSET_OUTPUTS ${NUMBOLO_IMAGE_DIR}/${file})
    endif()
endforeach()

# --- level files and sounds ----------------------------------------------------------------------
file(GLOB scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)
file(GLOB sound_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.ogg)
foreach(pair IN ITEMS "scenes" "sounds")
    if(pair STREQUAL "scenes")
        set(files ${scene_files})
    else()
        set(files ${sound_files})
    endif()
    foreach(src IN LISTS files)
        get_filename_component(base ${src} NAME)
        set(dst ${NUMBOLO_RES_DIR}/${pair}/${base})
        add_custom_command(OUTPUT ${dst}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
            DEPENDS ${src}
            VERBATIM)
        list(APPEND NUMBOLO_ASSET_OUTPUTS ${dst})
    endforeach()
endforeach()

add_custom_target(numbolo_assets ALL DEPENDS ${NUMBOLO_ASSET_OUTPUTS})
