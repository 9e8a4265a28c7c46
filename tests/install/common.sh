# What the install tests share; sourced after setting $name (for messages) and $work.

fail() {
  echo "$name: $*" >&2
  exit 1
}

# Draws the menu headless with the game $1 into $work/$2.png, leaving $ORCHARD_ASSETS out
# so that the game has to find its pictures where it lives.
menu_shot() {
  env -u ORCHARD_ASSETS "$1" --headless --frames 2 --size 180x320 --data-dir "$work/$2.data" --screenshot "$work/$2.png" ||
    fail "$1 could not draw the menu"
}

# Fails unless the game $2 draws the very menu the build tree's game $1 draws.
same_menu_as_built() {
  menu_shot "$1" built
  menu_shot "$2" other
  cmp -s "$work/built.png" "$work/other.png" || fail "$2 draws the menu unlike the build tree's $1"
}
