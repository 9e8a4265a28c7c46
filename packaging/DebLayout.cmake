# Run by CPack on the staged files before it makes the .deb: Debian keeps the programs
# of games in /usr/games. The pictures stay at ../share/orchard from there (the
# executable finds them relative to itself).
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/orchard ${usr}/games/orchard)
file(REMOVE_RECURSE ${usr}/bin)  # empty now
