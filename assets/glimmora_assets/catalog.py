"""Every file of the game's asset folder and the recipe that makes it.

Each entry is (file name, kind, module, function, arguments). The kinds are
'png' (function returns (svg, width, height)), 'jpg', 'mp3' (function returns
a Sound) and 'plist' (function returns the plist text). Recipes are named by
module and function so that worker processes can run them.
"""

from .geometry import CAR_COUNT, TOOL_COUNT

PNG, JPG, MP3, PLIST = "png", "jpg", "mp3", "plist"

# Every PNG is also rendered at twice the density from the same drawing, as
# NAME@2x.png: the same size in design points, twice the pixels each way, for
# screens where a design point covers more than about 1.25 pixels. These stay
# at one density: the particle textures (small, soft and always moving) and
# the window's icon (the desktop makes its own sizes of it).
SHARP_SUFFIX = "@2x"


def sharp_name(name):
    """The file name of the 2x rendering of image `name`."""
    stem, dot, ext = name.rpartition(".")
    return f"{stem}{SHARP_SUFFIX}{dot}{ext}"


def has_sharp(entry):
    """True when the catalog entry is rendered at 2x as well."""
    name, kind = entry[0], entry[1]
    if kind != PNG or name == "glimmora_icon.png":
        return False
    from .particles import TEXTURES
    return name not in TEXTURES


def file_names(entries):
    """Every file the entries make: each name, then its 2x twin if any."""
    names = []
    for e in entries:
        names.append(e[0])
        if has_sharp(e):
            names.append(sharp_name(e[0]))
    return names


def _check_every_car_and_tool_is_drawn():
    """Every car of the car table has its drawing and every tool its picture, by number."""
    from .cars import WASH_CARS
    from .tools import DRAW
    for what, drawn, count, where in (("car", WASH_CARS, CAR_COUNT, "cars.py WASH_CARS"),
                                      ("tool", DRAW, TOOL_COUNT, "tools.py DRAW")):
        if sorted(drawn) != list(range(1, count + 1)):
            raise ValueError(f"the game has {what}s 1..{count} but {where} draws "
                             f"{sorted(drawn)}: give every {what} its drawing")


# The images that go on beyond the design on a wider screen: each scene's
# world (scenery.REACH design units more on each side) and the wash's tool
# tray (ui.PANEL_REACH more). Their middles are the design as ever.
BACKDROPS = ("mainbg.png", "Loading_BG.png", "LevelBG.png", "Bottom_panel.png")


def entries():
    _check_every_car_and_tool_is_drawn()
    e = []

    def png(name, module, func, *args):
        e.append((name, PNG, module, func, args))

    # backdrops and overlays (see BACKDROPS)
    png("mainbg.png", "scenery", "main_backdrop")
    png("Loading_BG.png", "scenery", "loading_backdrop")
    png("LevelBG.png", "scenery", "street_backdrop")
    png("Street_light.png", "scenery", "street_lights")
    png("frame.png", "scenery", "photo_frame")
    e.append(("flash.jpg", JPG, "scenery", "flash", ()))
    png("Clouds.png", "scenery", "cloud")

    # the program window's icon
    png("glimmora_icon.png", "app_icon", "window_icon")

    # main menu
    png("car1.png", "menu_art", "menu_car", 1)
    png("car2.png", "menu_art", "menu_car", 2)
    png("car1_tier.png", "menu_art", "menu_wheel", 1)
    png("car2_tier.png", "menu_art", "menu_wheel", 2)
    png("big.png", "menu_art", "ornament")
    png("tittle.png", "menu_art", "title")

    # loading screen
    png("loading.png", "ui", "loading_label")
    png("Loadinddot.png", "ui", "loading_dot")
    png("Loadindbar_1.png", "ui", "loading_bar_frame")
    png("Loadindbar_2.png", "ui", "loading_bar_fill")
    png("car.png", "menu_art", "loading_car")

    # car selection
    for i in range(1, 8):
        png(f"Cat_animation_{i}.png", "critters", "cat_frame", i)
    png("Next_Arrow.png", "ui", "next_arrow")

    # the cars with their dirt and water film, one set per row of the car table
    for k in range(1, CAR_COUNT + 1):
        png(f"Level_scrn_Car_{k}.png", "wash_art", "wash_car", k)
        for n in range(1, 4):
            png(f"Car{k}_dirt_{n}.png", "wash_art", "dirt_layer", k, n)
        png(f"Car{k}_waterMask.png", "wash_art", "water_mask", k)
        png(f"Car{k}_gloss.png", "wash_art", "gloss", k)
        png(f"Car{k}_drops.png", "wash_art", "drops", k)

    # the wash scene's small pieces
    png("Color_Dirt1.png", "critters", "paint_splat", 1)
    png("Color_Dirt2.png", "critters", "paint_splat", 2)
    png("CloseNormal.png", "ui", "close_normal")
    png("mask_dot.png", "critters", "soap_mark")
    png("star2.png", "critters", "sparkle")
    png("bubble.png", "critters", "bubble")
    png("octopus.png", "critters", "octopus", 0)
    png("octopus1.png", "critters", "octopus", 1)
    png("Indication_ Hand.png", "critters", "hint_hand")

    # tool panel, step bar and tools
    png("Bottom_panel.png", "ui", "bottom_panel")
    png("Tool_button.png", "ui", "tool_slot")
    png("Panel_next.png", "ui", "panel_arrow")
    png("Loadindbar_1_progress.png", "ui", "step_bar_frame")
    png("Loadindbar_2_progress.png", "ui", "step_bar_fill")
    for k in range(1, TOOL_COUNT + 1):
        png(f"Panel_ToolNo_{k}.png", "tools", "panel_icon", k)
        png(f"Use_tool{k}.png", "tools", "held_tool", k)
    for n in range(1, 4):
        png(f"Use_tool4{n}.png", "tools", "foam_frame", n)

    # the finish: ticks on finished tools, the shine over a finished car,
    # the rosette on a car washed in this run or an earlier one
    png("Tool_tick.png", "celebration", "tool_tick")
    png("Shine_sweep.png", "celebration", "shine_sweep")
    png("Washed_sticker.png", "celebration", "washed_sticker")
    # the glow behind the next tool to take (or the arrow towards it)
    png("Tool_glow.png", "celebration", "tool_glow")

    # buttons
    png("mainscreen_play.png", "ui", "play_button")
    png("share.png", "ui", "share_button")
    for name in ("mainscreen_sound.png", "mainscreen_mute.png",
                 "mainscreen_moregames.png", "More_games.png", "home.png",
                 "next.png", "refresh.png", "LevelButton.png", "sound.png",
                 "mute.png", "setting.png", "CancelButton.png",
                 "CameraButton.png", "CameraClose.png", "Photo_album.png",
                 "Photo_page.png"):
        png(name, "ui", "button", name)

    # particle textures (our own names) and the particle descriptions
    from .particles import DESCRIPTIONS, TEXTURES
    for name in TEXTURES:
        png(name, "particles", "texture", name)
    for name in DESCRIPTIONS:
        e.append((name, PLIST, "particles", "description", (name,)))

    # sounds
    from .sounds import RECIPES
    for name in RECIPES:
        e.append((name, MP3, "sounds", "make", (name,)))
    return e
