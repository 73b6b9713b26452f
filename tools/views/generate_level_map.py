#!/usr/bin/env python3
"""Writes the level map view and its level entry template into content/Templates/Views/.

The map is a horizontal scroll view of GROUPS group panels with five slots each. Every group has a
straight track with a horizontal green filler over it; the filler's start and end are the second and
the eighth of the nine spline points of the group's vehicle icon, so the icon's progress along the
path and the filler's fill amount line up. Slot k stands at the fill amount the map uses for the
level at position k of the group. Run it from the repository root and commit the files it writes.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
BOLD = {"asset": "UI/Fonts/Bold"}
REGULAR = {"asset": "UI/Fonts/Regular"}
SPRITES = "UI/Sprites/"

GROUPS = 3
# The map glides to fixed places as levels are reached (0, 0.45, 0.85, 0.85 and 1 of the way, for
# every three levels); these widths keep the last selected level's entry inside the 1920-wide view
# at each of them, with the entries still apart.
GROUP_WIDTH = 1080
GROUP_HEIGHT = 440
FILL_START = 100          # x of the filler's left end inside a group
FILL_WIDTH = 950          # the filler's width
TRACK_Y = -40             # the track's height inside a group (from its centre)
SLOT_FILLS = [0.0, 0.19, 0.40, 0.62, 0.82]
TASK_ROWS = 5


def sprite(name):
    return {"asset": SPRITES + name}


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch():
    return rect(0, 0, 0, 0, (0, 0), (1, 1))


def image(spr=None, color="#FFFFFF", raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if spr == "Panel":
        fields["type"] = "Sliced"  # keeps the rounded corners crisp at any size
    if spr:
        fields["sprite"] = sprite(spr) if isinstance(spr, str) else spr
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, font=BOLD, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "font": font, "fontSize": size, "alignment": align,
                                       "color": color, "raycastTarget": False}}


def obj(name, rt, components=(), children=(), oid=None, active=True):
    entry = {"name": name, "rectTransform": rt, "components": list(components), "children": list(children)}
    if oid:
        entry["id"] = oid
    if not active:
        entry["active"] = False
    return entry


def ref(oid, component=None):
    r = {"ref": oid}
    if component:
        r["component"] = component
    return r


def call(target, component, method):
    return {"calls": [{"target": ref(target, component), "method": method}]}


def label_container(kind, title):
    """The challenge or bonus label shown in place of the number circle."""
    return obj(kind + "Container", rect(0, 95, 200, 56), [image("Panel", "#9B5DE5" if kind == "Challenge" else "#F78C6B")], [
        obj(kind + "Icon", rect(-80, 0, 30, 30), [image("IconArrow" if kind == "Challenge" else "IconCash")], oid=kind.lower() + "Icon"),
        obj(kind + "Title", rect(2, 0, 132, 50), [text(title, 21)], oid=kind.lower() + "Title"),
        obj(kind + "Lock", rect(82, 0, 28, 28), [image("IconLock")], oid=kind.lower() + "Lock"),
    ], oid=kind.lower() + "Container")


def level_entry():
    root = "entry"
    children = [
        obj("Glow", rect(0, 0, 210, 210), [image("Circle", "#FFD16666")], oid="glow"),
        obj("RingHolder", rect(0, 0, 200, 200), [], [
            obj("RingClockWise", rect(0, 0, 196, 196), [image("Ring", "#FFD166")], oid="ringCw"),
            obj("RingAntiClockWise", rect(0, 0, 168, 168), [image("Ring", "#06D6A0")], oid="ringAcw"),
        ], oid="rings"),
        obj("Knob", rect(0, 0, 132, 132), [image("LevelMap/KnobNormal", raycast=True)], oid="knob"),
        obj("NumberCircle", rect(0, 0, 84, 84), [image("LevelMap/CircleCompleted")], [
            obj("LevelText", rect(0, 0, 84, 84), [text("01", 38, color="#1B2430")], oid="levelText"),
            # Inside the number circle, so that it goes with the circle when a label replaces it.
            obj("Lock", rect(0, 0, 56, 56), [image("IconLock", "#1B2430")], oid="lock"),
        ], oid="numberCircle"),
        label_container("Challenge", "CHALLENGE"),
        label_container("Bonus", "BONUS!"),
    ]
    fields = {
        "LevelKnobImage": ref("knob", "Image"),
        "GlowScopeImage": ref("glow", "Image"),
        "RingClockWiseImage": ref("ringCw", "Image"),
        "RingAntiClockWiseImage": ref("ringAcw", "Image"),
        "LevelLockImage": ref("lock", "Image"),
        "LevelNumberContainer": ref("numberCircle", "Image"),
        "LevelText": ref("levelText", "Text"),
        "levelButton": ref(root, "Button"),
        "levelRingHolder": ref("rings"),
        "challengeLevelTittleText": ref("challengeTitle", "Text"),
        "challegeLevelLockImage": ref("challengeLock", "Image"),
        "challengeLevelIconImage": ref("challengeIcon", "Image"),
        "challengeLevelContainer": ref("challengeContainer"),
        "bonusLevelTittleText": ref("bonusTitle", "Text"),
        "bonusLevelLockImage": ref("bonusLock", "Image"),
        "bonusLevelIconImage": ref("bonusIcon", "Image"),
        "bonusLevelContainer": ref("bonusContainer"),
    }
    components = [
        {"type": "Canvas", "fields": {"sortingOrder": 0, "overrideSorting": False}},
        {"type": "LevelScrollContent", "fields": fields},
        {"type": "Button", "fields": {"targetGraphic": ref("knob", "Image"),
                                      "onClick": call(root, "LevelScrollContent", "OnContentClick")}},
    ]
    return {"kind": "template", "objects": [obj("LevelScrollContent", rect(0, 0, 220, 220), components, children, oid=root)]}


def group(g):
    gid = "group%d" % g
    left = -GROUP_WIDTH / 2
    fill_left = left + FILL_START
    points = []
    for k in range(9):
        # Points 1..7 span the filler; 0 and 8 only shape the ends.
        x = fill_left + FILL_WIDTH * (k - 1) / 6.0
        points.append(obj("Point%d" % k, rect(x, TRACK_Y, 10, 10), [], oid="%s_p%d" % (gid, k)))
    slots = [obj("Slot%d" % k, rect(fill_left + FILL_WIDTH * f, TRACK_Y, 10, 10), [], oid="%s_s%d" % (gid, k))
             for k, f in enumerate(SLOT_FILLS)]
    icon = obj("VehicleIconTrack", rect(0, 0, GROUP_WIDTH, GROUP_HEIGHT), [
        {"type": "VehicleIconSplineTrack", "fields": {
            "car": ref(gid + "_car"), "carRenderer": ref(gid + "_carRenderer"),
            "_imposterCar": ref(gid + "_imposter"),
            "trackOnePoints": [ref("%s_p%d" % (gid, k)) for k in range(9)],
            "GreenFillerBar": ref(gid + "_filler", "Image")}}],
        points + [
            obj("Car", rect(fill_left, TRACK_Y, 72, 72), [], [
                obj("CarRenderer", rect(0, -100, 64, 64), [image("IconCar", "#FFFFFF")], oid=gid + "_carRenderer"),
            ], oid=gid + "_car"),
            # The stand-still copy takes the moving icon's pose, so its picture sits as the real one does.
            obj("ImposterCar", rect(fill_left, TRACK_Y, 72, 72), [], [
                obj("ImposterRenderer", rect(0, -100, 64, 64), [image("IconCar", "#FFFFFFCC")]),
            ], oid=gid + "_imposter", active=False),
        ], oid=gid + "_icon", active=False)
    children = [
        obj("Track", rect(fill_left + FILL_WIDTH / 2, TRACK_Y, FILL_WIDTH + 40, 28), [image("Panel", "#3D4A5C")]),
        obj("GreenFiller", rect(fill_left + FILL_WIDTH / 2, TRACK_Y, FILL_WIDTH, 16),
            [image("Panel", "#06D6A0", type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)],
            oid=gid + "_filler"),
        obj("Title", rect(left + 40, GROUP_HEIGHT / 2 - 40, 600, 50, pivot=(0, 0.5)),
            [text("STAGE %d" % (g + 1), 30, color="#FFFFFFAA", align="MiddleLeft")]),
        obj("Slots", rect(0, 0, GROUP_WIDTH, GROUP_HEIGHT), [], slots),
        icon,
    ]
    return obj("Group%d" % g, rect(GROUP_WIDTH * g, 0, GROUP_WIDTH, GROUP_HEIGHT, (0, 0.5), pivot=(0, 0.5)), [
        image("Panel", "#2B364599"),
        {"type": "LevelScrollGroupContent", "fields": {
            "vehicleIconSplineTrack": ref(gid + "_icon", "VehicleIconSplineTrack"),
            "GreenFillerScrollGroup": ref(gid + "_filler", "Image"),
            "levelSrcollContentTrasforms": [ref("%s_s%d" % (gid, k)) for k in range(len(SLOT_FILLS))]}},
    ], children, oid=gid)


def task_row(i):
    rid = "task%d" % i
    return obj("TaskRow%d" % i, rect(0, 0, 640, 56, (0, 1), pivot=(0.5, 1)), [
        {"type": "TaskScrollContent", "fields": {"TaskText": ref(rid + "_text", "Text"),
                                                  "tickIcon": ref(rid + "_tick", "Image")}}], [
        obj("Bullet", rect(28, 0, 40, 40, (0, 0.5)), [image("Circle", "#3D4A5C")], [
            obj("Tick", rect(0, 0, 36, 36), [image("IconTick", "#06D6A0")], oid=rid + "_tick", active=False)]),
        obj("TaskText", rect(360, 0, 560, 56, (0, 0.5)), [text("Task", 28, REGULAR, align="MiddleLeft")],
            oid=rid + "_text"),
    ], oid=rid)


def view():
    vid = "view"
    content_width = GROUP_WIDTH * GROUPS
    scroll = obj("TrailsLevelScroll", rect(0, 90, 1920, GROUP_HEIGHT + 40, (0.5, 0.5)), [
        {"type": "ScrollRect", "fields": {"content": ref("mapContent"), "viewport": ref("mapViewport"),
                                          "horizontal": True, "vertical": False, "movementType": "Elastic",
                                          "inertia": True,
                                          "onValueChanged": call(vid, "LevelSelectionView",
                                                                 "OnLevelScrollViewValueChange")}}], [
        obj("Viewport", stretch(), [image(None, "#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [
            obj("Content", rect(0, 0, content_width, 0, (0, 0), (0, 1), (0, 0.5)), [], [group(g) for g in range(GROUPS)],
                oid="mapContent"),
        ], oid="mapViewport"),
    ], oid="mapScroll")
    tasks = obj("TasksPanel", rect(-560, 90, 720, 300, (0.5, 0), pivot=(0.5, 0)), [image("Panel", "#1B2430CC")], [
        obj("TasksTitle", rect(0, -10, 680, 50, (0.5, 1), pivot=(0.5, 1)), [text("TASKS", 32, color="#FFD166")]),
        obj("TasksViewport", rect(0, 10, 680, 230, (0.5, 0), pivot=(0.5, 0)), [{"type": "RectMask2D"}], [
            obj("TasksHolder", rect(0, 0, 680, 0, (0.5, 0), pivot=(0.5, 1)), [
                {"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "UpperLeft",
                                                           "childControlWidth": True, "childControlHeight": False,
                                                           "childForceExpandWidth": True,
                                                           "childForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
            ], [task_row(i) for i in range(TASK_ROWS)], oid="tasksHolder"),
        ]),
    ])
    start = obj("StartButton", rect(640, 140, 420, 130, (0.5, 0)), [
        image("Panel", "#06D6A0", raycast=True),
        {"type": "Button", "fields": {"targetGraphic": ref("startFace", "Image"),
                                      "onClick": call(vid, "LevelSelectionView", "OnLevelStartClick")}}], [
        obj("Label", stretch(), [text("START", 56, color="#1B2430")]),
    ], oid="startFace")
    back = obj("GarageButton", rect(260, 140, 240, 100, (0.5, 0)), [
        image("Panel", "#118AB2", raycast=True),
        {"type": "Button", "fields": {"targetGraphic": ref("backFace", "Image"),
                                      "onClick": call(vid, "LevelSelectionView", "OnBackClick")}}], [
        obj("Icon", rect(-70, 0, 56, 56), [image("IconBack")]),
        obj("Label", rect(30, 0, 150, 80), [text("GARAGE", 30)]),
    ], oid="backFace")
    fields = {
        "MainBackgroundImage": ref("background", "Image"),
        "LevelModeNameText": ref("modeName", "Text"),
        "Level_Btn_NormalSprite": sprite("LevelMap/KnobNormal"),
        "Level_Btn_SelectSprite": sprite("LevelMap/KnobSelected"),
        "Level_Btn_LockSprite": sprite("LevelMap/KnobLocked"),
        "Level_Bg_Circle_CompletedSprite": sprite("LevelMap/CircleCompleted"),
        "Level_Bg_Circle_LockedSprite": sprite("LevelMap/CircleSelected"),
        "mainBgMovementTime": 60,
        "TrailsLevelScrollRect": ref("mapScroll", "ScrollRect"),
        "levelScrollContentTemplate": {"asset": "Templates/Views/LevelScrollContent", "component": "LevelScrollContent"},
        "levelScrollGroupContents": [ref("group%d" % g, "LevelScrollGroupContent") for g in range(GROUPS)],
        "LevelTasksVerticalLayout": ref("tasksHolder", "VerticalLayoutGroup"),
        "LevelTasksContentHolder": ref("tasksHolder"),
        "taskScrollContents": [ref("task%d" % i, "TaskScrollContent") for i in range(TASK_ROWS)],
    }
    root = obj("LevelSelectionView", stretch(), [{"type": "LevelSelectionView", "fields": fields}], [
        obj("Background", stretch(), [image(None, "#FFFFFF", material={"asset": "Materials/LevelMap/MapBackgroundMaterial"})],
            oid="background"),
        obj("ModeName", rect(0, -150, 800, 90, (0.5, 1), pivot=(0.5, 1)), [text("TRAILS", 72, color="#FFD166")],
            oid="modeName"),
        scroll, tasks, start, back,
    ], oid=vid, active=False)
    return {"kind": "template", "objects": [root]}


def write(path, document):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Templates/Views/LevelScrollContent.json", level_entry())
    write("Templates/Views/LevelSelectionView.json", view())
