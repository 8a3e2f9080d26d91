# The game's folders from the bottom up: each may include and link only those before it. Read by
# game/CMakeLists.txt (a library per folder, linked downward) and the include-wall scan.
set(QS_GAME_FLOORS values profile scenes board play map dialogs shell)
