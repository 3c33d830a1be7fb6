# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a script at build time: lists every file under RES_DIR (relative path and size in
# bytes), sorted, into OUT, which start-up checks the install against. The list leaves itself out.
#   cmake -DRES_DIR=... -DOUT=... -P write_manifest.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${RES_DIR} ${RES_DIR}/*)
get_filename_component(out_name ${OUT} NAME)
list(REMOVE_ITEM files ${out_name})
list(SORT files)
set(text "# size<TAB>path of every shipped file; made by the build, do not edit\n")
foreach(f IN LISTS files)
    file(SIZE ${RES_DIR}/${f} size)
    string(APPEND text "${size}\t${f}\n")
endforeach()
file(WRITE ${OUT} "${text}")
