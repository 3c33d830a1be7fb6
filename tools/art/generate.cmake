# SPDX-License-Identifier: GPL-3.0-or-later
# Drawings made from templates at configure time: the number keys, the progress spots and the
# placeholders for drawings still to come. Each file is rewritten only when its text changes, so
# the renders that read it stay up to date without running again for nothing.

# Digit strokes in a box 60 wide and 100 high (the digit itself spans about 4..56 x 6..94).
# The plain 4 and 7 are the handwriting of German schools (4 closed at the top, 7 with a bar);
# the English looks have a 4 that is open at the top and a 7 without the bar.
set(NUMBOLO_DIGIT_0 "M30 6C50 6 56 28 56 50C56 72 50 94 30 94C10 94 4 72 4 50C4 28 10 6 30 6Z")
set(NUMBOLO_DIGIT_1 "M14 26L36 8V94")
set(NUMBOLO_DIGIT_2 "M8 28C10 12 20 6 31 6C45 6 53 15 53 28C53 45 36 60 8 94H56")
set(NUMBOLO_DIGIT_3
    "M9 16C15 9 22 6 30 6C44 6 51 15 51 26C51 39 41 47 26 47C44 47 55 56 55 70C55 85 43 94 29 94C19 94 11 90 6 83")
set(NUMBOLO_DIGIT_4 "M42 94V8L6 66H56")
set(NUMBOLO_DIGIT_4_en "M28 6L9 62H56M43 34V94")
set(NUMBOLO_DIGIT_5
    "M51 8H16L12 45C18 40 25 37 32 37C46 37 55 48 55 64C55 82 43 94 28 94C19 94 11 90 6 84")
set(NUMBOLO_DIGIT_6
    "M49 12C43 8 37 6 31 6C14 6 6 28 6 56C6 80 16 94 31 94C46 94 55 82 55 68C55 53 45 44 31 44C19 44 9 51 6 62")
set(NUMBOLO_DIGIT_7 "M6 8H54L24 94M16 52H48")
set(NUMBOLO_DIGIT_7_en "M6 8H54L24 94")
set(NUMBOLO_DIGIT_8
    "M30 48C17 48 11 39 11 27C11 14 19 6 30 6C41 6 49 14 49 27C49 39 43 48 30 48ZM30 48C15 48 6 58 6 71C6 85 16 94 30 94C44 94 54 85 54 71C54 58 45 48 30 48Z")
set(NUMBOLO_DIGIT_9
    "M54 38C52 51 43 57 30 57C16 57 6 48 6 32C6 16 17 6 31 6C46 6 54 18 54 40C54 68 45 94 22 94C16 94 12 92 8 88")

# The SVG for the digits of NUMBER (with the "_en" look when ENGLISH is true), fitted into a box
# of BOX_HEIGHT pixels whose centre is (CX, CY); result in OUT_VAR.
function(numbolo_digit_markup number english cx cy box_height out_var)
    string(LENGTH "${number}" count)
    set(paths "")
    set(offset 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(SUBSTRING "${number}" ${i} 1 digit)
        set(path "${NUMBOLO_DIGIT_${digit}}")
        if(english AND DEFINED NUMBOLO_DIGIT_${digit}_en)
            set(path "${NUMBOLO_DIGIT_${digit}_en}")
        endif()
        string(APPEND paths "<path transform=\"translate(${offset} 0)\" d=\"${path}\"/>")
        math(EXPR offset "${offset} + 52")
    endforeach()
    # The view box leaves room for the stroke around the digit box.
    math(EXPR view_width "${offset} + 8 + 16")
    math(EXPR box_width "${box_height} * ${view_width} / 116")
    math(EXPR x "${cx} - ${box_width} / 2")
    math(EXPR y "${cy} - ${box_height} / 2")
    set(${out_var}
        "<svg x=\"${x}\" y=\"${y}\" width=\"${box_width}\" height=\"${box_height}\" viewBox=\"-8 -8 ${view_width} 116\"><g fill=\"none\" stroke=\"#3a2a4d\" stroke-width=\"15\" stroke-linecap=\"round\" stroke-linejoin=\"round\">${paths}</g></svg>"
        PARENT_SCOPE)
endfunction()

# One number key: NAME is n<number>[over][_en].
function(numbolo_write_key template out_dir number pressed english)
    set(WIDTH 82)
    if(number GREATER 10)
        set(WIDTH 92)
    endif()
    set(HEIGHT 82)
    math(EXPR FACE_WIDTH "${WIDTH} - 6")
    math(EXPR FACE_HEIGHT "${HEIGHT} - 11")
    math(EXPR SHINE_WIDTH "${FACE_WIDTH} - 14")
    math(EXPR SHINE_HEIGHT "${FACE_HEIGHT} * 2 / 5")
    math(EXPR SHADOW_Y "${HEIGHT} - 3 - ${FACE_HEIGHT}")
    if(pressed)
        set(FACE_Y ${SHADOW_Y})
        set(FACE "#f59a2c")
        set(SHINE "#ffb84a")
        set(SHADOW_OPACITY 0)
        set(suffix "over")
    else()
        set(FACE_Y 3)
        set(FACE "#ffbf3a")
        set(SHINE "#ffe07a")
        set(SHADOW_OPACITY 1)
        set(suffix "")
    endif()
    if(english)
        string(APPEND suffix "_en")
    endif()
    math(EXPR SHINE_Y "${FACE_Y} + 5")
    math(EXPR cx "${WIDTH} / 2")
    math(EXPR cy "${FACE_Y} + ${FACE_HEIGHT} / 2 + 1")
    math(EXPR box "${HEIGHT} * 66 / 100")
    numbolo_digit_markup(${number} "${english}" ${cx} ${cy} ${box} DIGITS)
    configure_file(${template} ${out_dir}/n${number}${suffix}.svg @ONLY)
endfunction()

function(numbolo_write_spot template out_dir name base shade)
    set(BASE ${base})
    set(SHADE ${shade})
    configure_file(${template} ${out_dir}/${name}.svg @ONLY)
endfunction()

function(numbolo_generate_globalsheet_drawings out_dir)
    file(MAKE_DIRECTORY ${out_dir})
    set(key_template ${NUMBOLO_ART_DIR}/globalsheet/key.svg.in)
    foreach(number RANGE 20)
        foreach(pressed IN ITEMS FALSE TRUE)
            numbolo_write_key(${key_template} ${out_dir} ${number} ${pressed} FALSE)
            if(number MATCHES "[47]")
                numbolo_write_key(${key_template} ${out_dir} ${number} ${pressed} TRUE)
            endif()
        endforeach()
    endforeach()
    set(spot_template ${NUMBOLO_ART_DIR}/globalsheet/spot.svg.in)
    # name, bright tone, shaded tone
    foreach(spot IN ITEMS
            "spot_yellow|#ffd93b|#f0a818" "spot_green|#86dc4c|#3fa83a"
            "spot_blue|#58c6f5|#2b82d9" "spot_pink|#ff8cc6|#e04f9c"
            "spot_yellow_dark|#8a7d52|#6e6140" "spot_green_dark|#5f7a55|#4a6143"
            "spot_blue_dark|#557487|#425b70" "spot_pink_dark|#8a6179|#6f4b61"
            "spot_red|#ff4b3e|#c81f25")
        string(REPLACE "|" ";" fields "${spot}")
        list(GET fields 0 name)
        list(GET fields 1 base)
        list(GET fields 2 shade)
        numbolo_write_spot(${spot_template} ${out_dir} ${name} ${base} ${shade})
    endforeach()
endfunction()

# A stand-in for a drawing that does not exist yet: a tinted box of the drawing's exact size with
# a dashed border and the drawing's name, so it is easy to spot on screen.
function(numbolo_write_placeholder svg name width height)
    string(MD5 hash "${name}")
    string(SUBSTRING "${hash}" 0 6 tint)
    string(LENGTH "${name}" length)
    math(EXPR size "${width} * 10 / (${length} * 6 + 6)")
    math(EXPR size_limit "${height} / 3")
    if(size GREATER size_limit)
        set(size ${size_limit})
    endif()
    if(size LESS 4)
        set(size 4)
    endif()
    math(EXPR cx "${width} / 2")
    math(EXPR cy "${height} / 2 + ${size} / 3")
    math(EXPR inner_w "${width} - 2")
    math(EXPR inner_h "${height} - 2")
    file(CONFIGURE OUTPUT ${svg} CONTENT
"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${width}\" height=\"${height}\" viewBox=\"0 0 ${width} ${height}\">
<rect width=\"${width}\" height=\"${height}\" fill=\"#${tint}\" fill-opacity=\"0.55\"/>
<rect x=\"1\" y=\"1\" width=\"${inner_w}\" height=\"${inner_h}\" fill=\"none\" stroke=\"#202020\" stroke-width=\"2\" stroke-dasharray=\"8 4\"/>
<text x=\"${cx}\" y=\"${cy}\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"${size}\" text-anchor=\"middle\" fill=\"#202020\">${name}</text>
</svg>
" @ONLY)
endfunction()
