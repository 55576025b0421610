"""The one palette shared by every scene, so that all art reads as one game."""

INK = "#1d2b53"          # the dark-navy outline of every foreground shape
INK_SOFT = "#3b4a7a"     # thinner inner lines (door seams, creases)
WHITE = "#ffffff"
CREAM = "#fff6e0"

RED = "#e8413c"
RED_DARK = "#b92d2f"
RED_LIGHT = "#ff8a7a"
ORANGE = "#ff9636"
ORANGE_DARK = "#d86f1c"
YELLOW = "#ffcc2e"
YELLOW_DARK = "#e0a512"
YELLOW_LIGHT = "#fff0a0"
GREEN = "#3fbf5a"
GREEN_DARK = "#2a8f43"
GREEN_LIGHT = "#9be39f"
AQUA = "#2ec4b6"
AQUA_DARK = "#1e958b"
BLUE = "#2f7fe0"
BLUE_DARK = "#1f5bb0"
BLUE_LIGHT = "#8cc8ff"
SKY = "#7fd0ff"
SKY_PALE = "#d8f1ff"
PURPLE = "#8e55d6"
PURPLE_DARK = "#6434a8"
PURPLE_LIGHT = "#c4a3f0"
PINK = "#ff6fae"
PINK_DARK = "#d9488a"
PINK_LIGHT = "#ffb3d4"

GLASS = "#bfe9ff"
GLASS_DARK = "#8fcff2"
CHROME = "#dfe6f0"
CHROME_DARK = "#9aa8bf"
TYRE = "#2b2f45"
GREY = "#c9d3e3"
GREY_DARK = "#6b7a99"

GRASS = "#79d36b"
GRASS_DARK = "#4fae4a"
ROAD = "#8d98ad"
ROAD_DARK = "#737e94"
PAVEMENT = "#d9dde6"
BRICK = "#f2a66b"

# Outline widths: big art, medium (buttons, tools), small (icons, particles).
LINE = 6
LINE_MEDIUM = 5
LINE_SMALL = 3
