"""Where the board's tiles lie on the page, for input sent as a player's
finger or mouse would: the tiles in the order a script's dump lists them,
placed by the board scene's grid (read from assets/scenes/Play.json) inside
the layout column the engine fits into the canvas (engine_sdl's Letterbox:
1080 reference units wide, 9:16 to 9:21 high, centred, one scale)."""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAY_SCENE = os.path.join(ROOT, "assets", "scenes", "Play.json")
LEVELS_SCENE = os.path.join(ROOT, "assets", "scenes", "Levels.json")
START_SCENE = os.path.join(ROOT, "assets", "scenes", "Start.json")
REFERENCE_WIDTH = 1080.0
COLUMN_HEIGHTS = (1920.0, 2520.0)  # 9:16 to 9:21
GRID_CHILD = re.compile(r"^Grid/Content/([^/\t]+)$")
TILE_LABEL = re.compile(r"^Grid/Content/([^/\t]+)/Plate/Label\t(.*)$")


def placement(rect):
    """A scene file's rect as (anchor min, anchor max, pivot, position, size), as the scene loader reads it."""
    rect = rect or {}
    if "anchor" in rect:
        low = high = rect["anchor"]
    else:
        anchors = rect.get("anchors", rect.get("anchorMin", [0, 0]) + rect.get("anchorMax", [1, 1]))
        low, high = anchors[:2], anchors[2:]
    return low, high, rect.get("pivot", [0.5, 0.5]), rect.get("pos", [0, 0]), rect.get("size", [0, 0])


def anchored(rect, parent):
    low, high, pivot, pos, size = placement(rect)
    px, py, pw, ph = parent
    x0, x1 = px + low[0] * pw, px + high[0] * pw
    y0, y1 = py + low[1] * ph, py + high[1] * ph
    w, h = x1 - x0 + size[0], y1 - y0 + size[1]
    cx = x0 + (x1 - x0) * pivot[0] + pos[0]
    cy = y0 + (y1 - y0) * pivot[1] + pos[1]
    return cx - w * pivot[0], cy - h * pivot[1], w, h


def column(width, height):
    """(scale, left, top, column height) of the layout column in a width x height canvas."""
    lowest, highest = COLUMN_HEIGHTS
    column_height = min(max(REFERENCE_WIDTH * height / width, lowest), highest)
    scale = min(width / REFERENCE_WIDTH, height / column_height)
    return scale, (width - REFERENCE_WIDTH * scale) / 2, (height - column_height * scale) / 2, column_height


def grid_objects(scene_file=PLAY_SCENE, grid_name="Grid"):
    scene = json.load(open(scene_file, encoding="utf-8"))
    grid = next(o for o in scene["objects"] if o.get("name") == grid_name)
    content = next(c for c in grid["children"] if c.get("name") == "Content")
    layout = next(c for c in content["components"] if c["type"] == "GridLayout")
    return grid, content, layout


def grid_cells(canvas, count, scene_file=PLAY_SCENE, grid_name="Grid"):
    """The grid's view and its first `count` cells, unscrolled, as (x, y, w, h) in reference units, with the
    column's (scale, left, top) in the canvas (x, y, width, height)."""
    grid, content, layout = grid_objects(scene_file, grid_name)
    scale, left, top, column_height = column(canvas[2], canvas[3])
    grid_rect = anchored(grid.get("rect"), (0, 0, REFERENCE_WIDTH, column_height))
    content_rect = anchored(content.get("rect"), grid_rect)
    cell_w, cell_h = layout.get("cellSize", [100, 100])
    gap_x, gap_y = layout.get("spacing", [0, 0])
    columns = layout["columns"]
    pad_left, pad_right = layout.get("paddingLeft", 0), layout.get("paddingRight", 0)
    used = min(columns, count)
    inner = content_rect[2] - pad_left - pad_right
    used_width = used * cell_w + max(used - 1, 0) * gap_x
    offset = {"center": (inner - used_width) / 2, "right": inner - used_width}.get(layout.get("alignment"), 0)
    cells = [(content_rect[0] + pad_left + offset + (i % columns) * (cell_w + gap_x),
              content_rect[1] + layout.get("paddingTop", 0) + (i // columns) * (cell_h + gap_y), cell_w, cell_h)
             for i in range(count)]
    return grid_rect, cells, (scale, left, top)


def root_centre(canvas, scene_file, name):
    """The middle of a scene's top-level object, in the page's CSS pixels."""
    scene = json.load(open(scene_file, encoding="utf-8"))
    found = next(o for o in scene["objects"] if o.get("name") == name)
    scale, left, top, column_height = column(canvas[2], canvas[3])
    x, y, w, h = anchored(found.get("rect"), (0, 0, REFERENCE_WIDTH, column_height))
    return on_page(canvas, (scale, left, top), x + w / 2, y + h / 2)


def on_page(canvas, place, x, y):
    """A point in reference units, in the page's CSS pixels."""
    scale, left, top = place
    return canvas[0] + left + x * scale, canvas[1] + top + y * scale


def tiles(dump):
    """[(shown child's name, its label or None)] of the board's grid, in the dump's (the layout's) order."""
    names, labels = [], {}
    for line in dump.splitlines():
        child = GRID_CHILD.match(line)
        if child:
            names.append(child.group(1))
        label = TILE_LABEL.match(line)
        if label:
            labels[label.group(1)] = label.group(2)
    return [(name, labels.get(name)) for name in names]


def tile_centres(dump, canvas):
    """{label: [(x, y) in CSS pixels of each letter tile reading it, wholly in the grid's view]}.

    `canvas` is the canvas's client rectangle (x, y, width, height). The grid
    is taken unscrolled, as a level opens."""
    shown = tiles(dump)
    grid_rect, cells, place = grid_cells(canvas, len(shown))
    found = {}
    for (_, label), (x, y, w, h) in zip(shown, cells):
        if label is None or y < grid_rect[1] or y + h > grid_rect[1] + grid_rect[3]:
            continue
        found.setdefault(label, []).append(on_page(canvas, place, x + w / 2, y + h / 2))
    return found
