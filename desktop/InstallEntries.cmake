# Run by `cmake --install`: writes each program's desktop entry with the full path of the
# installed program, under the prefix given at install time, so that the desktop's menu
# starts the program beside its settings file whatever PATH holds.
if(IS_ABSOLUTE "${MERLO_BINDIR}")
  set(Dir "${MERLO_BINDIR}")
else()
  set(Dir "${CMAKE_INSTALL_PREFIX}/${MERLO_BINDIR}")
endif()
# The path stands in double quotes in Exec: a backslash, quote, dollar sign and backquote
# are escaped for the quoting and once more for the entry's string, a percent sign doubled.
string(REPLACE [[\]] [[\\\\]] Dir "${Dir}")
string(REPLACE [["]] [[\\"]] Dir "${Dir}")
string(REPLACE [[$]] [[\\$]] Dir "${Dir}")
string(REPLACE [[`]] [[\\`]] Dir "${Dir}")
string(REPLACE [[%]] [[%%]] Dir "${Dir}")
set(BINDIR "${Dir}")
foreach(Program merlo thumbsmith)
  configure_file("${MERLO_DESKTOP_SOURCE}/${Program}.desktop.in" "${MERLO_DESKTOP_BUILD}/${Program}.desktop" @ONLY)
  file(INSTALL "${MERLO_DESKTOP_BUILD}/${Program}.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/${MERLO_DATADIR}/applications")
endforeach()
